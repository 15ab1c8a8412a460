#pragma once
// The win presentation of a level: the win camera, particles at the avatar,
// three layered win sounds and a short celebration.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class ParticleEmitter;
class VirtualCamera;
}  // namespace Engine

namespace Ashgrove::Core {
class AudioSourcePlayer;
}

namespace Ashvale::Levels {

class Win : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::ParticleEmitter> _particleSystem;
    float _duration = 2.f;
    // Editor-set: where the win object goes relative to the avatar.
    Engine::Vector3 _particlesOffset{0.f};
    Engine::Ref<Engine::VirtualCamera> _CMvirtualCam;
    Engine::AudioClipPtr _winFx;
    Engine::AudioClipPtr _winFx2;
    Engine::AudioClipPtr _winSong;
    Engine::Ref<Ashgrove::Core::AudioSourcePlayer> _FxAudioSource;
    Engine::Ref<Ashgrove::Core::AudioSourcePlayer> _SongAudioSource;

    void Play();
    void ChangeToIdleAnimation();

    void Start() override;

private:
    Engine::Routine IdleLater();
};

}  // namespace Ashvale::Levels
