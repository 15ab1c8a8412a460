/*
 * Drives the audio source found on its own object in Awake, and does nothing when there is none.
 * Plain calls act on the source at once, while delays and fades run as routines that step once per
 * frame. A new sound goes through PlayRoutine, which silences the old one, waits out the delay,
 * swaps the clip and brings the volume up.
 */
#include "game/audio/AudioSourcePlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/audio/SoundManager.h"

namespace Ashgrove::Core {

void AudioSourcePlayer::Awake() { _audioSource = GetComponent<Engine::AudioSource>(); }

// Clip is read here and handed to the routine by value, so a clip assigned during Awake is used
// and later changes to the field are not.
void AudioSourcePlayer::Start() {
    Engine::AudioSource* source = _audioSource.get();
    if (_playOnAwake && source) StartRoutine(PlayRoutine(Clip, source->loop(), 1.5f, 0.f));
    if (source)
        if (SoundManager* manager = SoundManager::Get())
            source->SetOutputAudioMixerGroup(manager->GetMixerGroup(_soundType));
}

bool AudioSourcePlayer::IsPlaying() const {
    Engine::AudioSource* source = _audioSource.get();
    return source && source->isPlaying();
}

// Plays the clip the source already holds, not the Clip field, and leaves the volume as it is.
void AudioSourcePlayer::Play() {
    Engine::AudioSource* source = _audioSource.get();
    if (source && source->clip() && AllowPlaying) source->Play();
}

void AudioSourcePlayer::Play(Engine::AudioClipPtr clip, bool loop, float delay, float FadeTime) {
    StartRoutine(PlayRoutine(std::move(clip), loop, delay, FadeTime));
}

void AudioSourcePlayer::Stop(float fadeTime) { StartRoutine(StopRoutine(fadeTime)); }

void AudioSourcePlayer::Stop(const Engine::AudioClipPtr& clip) {
    Engine::AudioSource* source = _audioSource.get();
    if (source && source->isPlaying() && source->clip() == clip) source->Stop();
}

void AudioSourcePlayer::PlayOneShot(const Engine::AudioClipPtr& clip) {
    if (Engine::AudioSource* source = _audioSource.get()) source->PlayOneShot(clip);
}

void AudioSourcePlayer::Pause() {
    if (Engine::AudioSource* source = _audioSource.get()) source->Pause();
}

void AudioSourcePlayer::Restart() {
    if (Engine::AudioSource* source = _audioSource.get()) source->SetClip(nullptr);
}

// Each step is taken at the end of a frame, by the frame's scaled duration, so
// a frozen clock (time scale 0) holds fades and delays where they are.
Engine::Routine AudioSourcePlayer::PlayRoutine(Engine::AudioClipPtr clip, bool loop, float delay, float fadeTime) {
    // The delay is measured from this moment: after a fade-out of 1.5 s from full volume, a 2 s
    // delay leaves about 0.5 s to wait and a 1 s delay none.
    const double startTime = Engine::Time::time();
    // Volume change per second: a fade of 1.5 s gives about 0.667, or 0.011 in a frame of 1/60 s.
    // With no fade time the value 1 makes the branch below mute the old sound at once.
    const float step = fadeTime > 0.f ? 1.f / fadeTime : 1.f;
    Engine::AudioSource* source = _audioSource.get();
    if (!source) co_return;
    if (source->isPlaying()) {
        if (step == 1.f) {
            source->SetVolume(0.f);
        } else {
            while (source->volume() > 0.f) {
                source->SetVolume(source->volume() - step * Engine::Time::deltaTime());
                co_await Engine::WaitEndOfFrame();
                // The source may be destroyed during the wait, so the pointer is fetched again
                // after each one and the routine ends if it is gone.
                if (!(source = _audioSource.get())) co_return;
            }
        }
    }
    // Counted from the call, so the fade-out above is part of the delay.
    while (Engine::Time::time() - startTime < delay) {
        co_await Engine::WaitEndOfFrame();
        if (!(source = _audioSource.get())) co_return;
    }
    // The volume is 0 before Play so that a fade-in starts from silence; without a fade it becomes
    // 1 straight after.
    source->SetClip(clip);
    source->SetVolume(0.f);
    source->SetLoop(loop);
    source->Play();
    if (fadeTime > 0.f) {
        while (source->volume() < 1.f) {
            source->SetVolume(source->volume() + step * Engine::Time::deltaTime());
            co_await Engine::WaitEndOfFrame();
            if (!(source = _audioSource.get())) co_return;
        }
    } else {
        source->SetVolume(1.f);
    }
}

Engine::Routine AudioSourcePlayer::StopRoutine(float fadeTime) {
    Engine::AudioSource* source = _audioSource.get();
    if (!source || !source->isPlaying()) co_return;
    // No fade time to spread the fade over: silent at once, never a division
    // by zero.
    if (!(fadeTime > 0.f)) {
        source->SetVolume(0.f);
        co_return;
    }
    const float step = 1.f / fadeTime;
    while (source->volume() > 0.f) {
        source->SetVolume(source->volume() - step * Engine::Time::deltaTime());
        co_await Engine::WaitEndOfFrame();
        if (!(source = _audioSource.get())) co_return;
    }
}

}  // namespace Ashgrove::Core
