#pragma once
// The one way the game plays a sound: wraps the audio source of its object
// with plain play, play after a delay with a fade-in (fading out what played
// before), fade-out, stop of a named clip, one-shots, pause and clearing of
// the clip, and routes it to the mixer group of its sound type.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/audio/SoundType.h"

namespace Ashgrove::Core {

class AudioSourcePlayer : public Engine::Component {
public:
    // Editor-set: what the play-on-start path plays.
    Engine::AudioClipPtr Clip;
    // Editor-set: the mixer group the output goes to.
    SoundType _soundType = SoundType::SONG;
    // Gate for Play() alone.
    bool AllowPlaying = true;
    // Editor-set: start Clip by itself 1.5 s after the first frame.
    bool _playOnAwake = false;

    bool IsPlaying() const;
    Engine::AudioSource* audioSource() const { return _audioSource.get(); }

    void Play();
    // Returns at once; the fade and the delay run as a routine of this player.
    void Play(Engine::AudioClipPtr clip, bool loop, float delay, float FadeTime);
    // Fades the volume to 0 over `fadeTime` (the source keeps playing, silent).
    void Stop(float fadeTime);
    // Stops the source at once, only if `clip` is what it plays.
    void Stop(const Engine::AudioClipPtr& clip);
    void PlayOneShot(const Engine::AudioClipPtr& clip);
    void Pause();
    // Clears the source's clip: it stops, one-shots play on.
    void Restart();

    void Awake() override;
    void Start() override;

private:
    Engine::Routine PlayRoutine(Engine::AudioClipPtr clip, bool loop, float delay, float fadeTime);
    Engine::Routine StopRoutine(float fadeTime);

    Engine::Ref<Engine::AudioSource> _audioSource;
};

}  // namespace Ashgrove::Core
