/*
 * Holds the settings of one sound source and passes them on to the shared software mixer under the
 * id taken at construction. Playback state lives in the mixer, apart from the paused flag, so
 * isPlaying and time ask it afresh. The id is given back in the destructor.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioSource::AudioSource() : mixer_(SoftwareMixer::Default()), id_(mixer_.CreateSource()) {}

AudioSource::~AudioSource() { mixer_.DestroySource(id_); }

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves it playing.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    mixer_.StopMain(id_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    mixer_.SetLoop(id_, loop);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, so it is turned into silence first.
    volume_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    mixer_.SetVolume(id_, volume_);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroupPtr group) {
    group_ = std::move(group);
    mixer_.SetGroup(id_, group_);
}

bool AudioSource::isPlaying() const { return !paused_ && mixer_.IsMainPlaying(id_); }

float AudioSource::time() const { return static_cast<float>(mixer_.MainPosition(id_)) / AudioClip::kSampleRate; }

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    paused_ = false;
    mixer_.PlayMain(id_, clip_, loop_);
}

void AudioSource::Stop() { mixer_.StopMain(id_); }

void AudioSource::Pause() {
    paused_ = true;
    // The mixer pauses the whole source, so its one-shots hold still with the clip until UnPause
    // or Play.
    mixer_.SetPaused(id_, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    mixer_.SetPaused(id_, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    mixer_.PlayOneShot(id_, clip, volumeScale);
}

// A source that is switched off falls silent, as a hidden menu's sounds do.
void AudioSource::OnDisable() { mixer_.StopAll(id_); }

void AudioSource::OnDestroy() { mixer_.StopAll(id_); }

}  // namespace Engine
