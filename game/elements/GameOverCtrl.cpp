/*
 * Switches a level into its game-over look and back. Play raises the camera's priority, swaps the
 * main light for a small one at the avatar, starts the sound and fades the background to 70
 * percent black; Reset undoes this. Start looks up the sound player and the main light, and a
 * piece that is not there is skipped.
 */
#include "game/elements/GameOverCtrl.h"

#include "engine/core/World.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"
#include "game/elements/AvatarPosition.h"

namespace Ashvale::Levels {

Engine::Ref<GameOverCtrl> GameOverCtrl::_instance;

void GameOverCtrl::Awake() { _instance = this; }

void GameOverCtrl::Start() {
    if (auto* sound = Ashgrove::Core::SoundManager::Get()) _FxAudioSource = sound->FxPlayer();
    _directionalLight = world().Find("Directional Light");
}

void GameOverCtrl::Play() {
    if (_CMvirtualCam) _CMvirtualCam->SetPriority(100);
    if (_directionalLight) _directionalLight->SetActive(false);
    if (_FxAudioSource) _FxAudioSource->Play(_gameOverClip, false, 0.f, 0.f);
    if (_light) {
        _light->SetActive(true);
        _light->transform().SetPosition(Ashvale::Avatar::AvatarPosition::AVATAR_POSITION + _lightOffset);
    }
    // Reset's delayed step leaves this object inactive, so it is switched on before its colour is
    // faded.
    if (_background) _background->gameObject().SetActive(true);
    FadeBackground(Engine::Color(0.f, 0.f, 0.f, 0.7f));
}

void GameOverCtrl::Reset() {
    if (_CMvirtualCam) _CMvirtualCam->SetPriority(1);
    if (_FxAudioSource) _FxAudioSource->Restart();
    if (_directionalLight) _directionalLight->SetActive(true);
    if (_light) _light->SetActive(false);
    FadeBackground(Engine::Color(0.f, 0.f, 0.f, 0.f));
    StartRoutine(DisableBackgroundLater());
}

Engine::Routine GameOverCtrl::DisableBackgroundLater() {
    // Matches the one-second fade in FadeBackground; a shorter wait would cut the fade to clear
    // short.
    co_await Engine::WaitSeconds(1.f);
    DisableBackground();
}

void GameOverCtrl::DisableBackground() {
    if (_background) _background->gameObject().SetActive(false);
}

void GameOverCtrl::FadeBackground(const Engine::Color& to) {
    if (!_background) return;
    // The tween may outlive the image, so its lambdas hold a Ref and test it on each call.
    Engine::Ref<Engine::Image> image = _background;
    world().tweens().BlendableTo<Engine::Color>(
        image.get(), [image] { return image ? image->color : Engine::Color(0.f); },
        [image](Engine::Color c) {
            if (image) image->color = c;
        },
        to, 1.f);
}

}  // namespace Ashvale::Levels
