#pragma once
// The game-over presentation of a level: the game-over camera, the main light
// off and a small light at the avatar, the game-over sound and a darkened
// screen; taken back when the level is restored.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {
class Image;
class VirtualCamera;
}  // namespace Engine

namespace Ashgrove::Core {
class AudioSourcePlayer;
}

namespace Ashvale::Levels {

class GameOverCtrl : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::VirtualCamera> _CMvirtualCam;
    // Editor-set: shown at the avatar during game over.
    Engine::Ref<Engine::GameObject> _light;
    Engine::Ref<Engine::GameObject> _directionalLight;
    // Editor-set.
    Engine::Vector3 _lightOffset{0.f};
    Engine::AudioClipPtr _gameOverClip;
    Engine::Ref<Ashgrove::Core::AudioSourcePlayer> _FxAudioSource;
    // Editor-set: the full-screen image that darkens the view.
    Engine::Ref<Engine::Image> _background;

    static GameOverCtrl* Get() { return _instance.get(); }

    void Play();
    void Reset();
    void DisableBackground();

    void Awake() override;
    void Start() override;

private:
    // Blendable: a fade that starts while another runs adds to it.
    void FadeBackground(const Engine::Color& to);
    Engine::Routine DisableBackgroundLater();

    static Engine::Ref<GameOverCtrl> _instance;
};

}  // namespace Ashvale::Levels
