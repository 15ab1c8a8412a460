#pragma once
// An audio source: a clip with a loop flag and a volume held within 0..1,
// played through one output group of a mixer, with one-shots layered over it.
// The sound itself is rendered by the software mixer.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // A new clip (or none) stops the clip that was playing; one-shots go on.
    void SetClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    // Held within 0..1.
    void SetVolume(float volume);
    const AudioMixerGroupPtr& outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(AudioMixerGroupPtr group);

    // The clip was started and has neither ended, been stopped nor paused.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    // The clip from its beginning; nothing without a clip.
    void Play();
    // Stops the clip; one-shots already started play to their end.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever plays, through this source's volume and
    // group; the source's clip, loop flag and volume stay as they are.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.f);

    void OnDisable() override;
    void OnDestroy() override;

private:
    SoftwareMixer& mixer_;
    SoftwareMixer::SourceId id_;
    AudioClipPtr clip_;
    AudioMixerGroupPtr group_;
    bool loop_ = false;
    bool paused_ = false;
    float volume_ = 1.f;
};

}  // namespace Engine
