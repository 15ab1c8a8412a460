/*
 * Freezes time while the pause panel is up and carries out its choices. OnEnable sets the time
 * scale to 0, and OnDisable does not put it back, so Play, GoHome, OpenLevels and ResetLevel each
 * set it to 1 themselves. The vertical-axis toggle is listened to only between OnEnable and
 * OnDisable, and a change goes both to the stored preferences and to the running game manager.
 */
#include "game/ui/PauseMenu.h"

#include "engine/core/World.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerPrefsMgr.h"
#include "game/ui/LevelMenuMgr.h"
#include "game/ui/MenuFlow.h"

namespace Ashgrove::Level::UI {

using Ashgrove::Core::SoundManager;

void PauseMenu::OnEnable() {
    Engine::Time::SetTimeScale(0.f);
    if (!invertYAxis) return;
    // Set before listening, so showing the panel stores nothing.
    invertYAxis->SetIsOnWithoutNotify(GameManager::Get && GameManager::Get->InvertYAxis);
    // Dropping this panel's earlier listener first means one change of the toggle is handled once,
    // however often the panel has been shown.
    invertYAxis->onValueChanged.RemoveListeners(this);
    Engine::Ref<PauseMenu> self(this);
    invertYAxis->onValueChanged.AddListener(this, [self](bool value) {
        if (self) self->OnInvertChanged(value);
    });
}

void PauseMenu::OnDisable() {
    if (invertYAxis) invertYAxis->onValueChanged.RemoveListeners(this);
}

// The preference is stored as the text "True" or "False", while the game manager's flag makes the
// choice current; without a game manager only the stored value changes.
void PauseMenu::OnInvertChanged(bool value) {
    Ashgrove::Core::PlayerPrefsMgr::Save<std::string>("yAxis", std::string(value ? "True" : "False"));
    if (GameManager::Get) GameManager::Get->InvertYAxis = value;
}

void PauseMenu::PlayResumeSound() {
    if (_audioSourcePlayer && _playAudioClip) _audioSourcePlayer->Play(_playAudioClip, false, 0.f, 0.f);
}

void PauseMenu::Play() {
    Engine::Time::SetTimeScale(1.f);
    if (SoundManager* sound = SoundManager::Get()) sound->Play();
    PlayResumeSound();
    gameObject().SetActive(false);
    SetPlaying(true);
}

void PauseMenu::GoHome() {
    Engine::Time::SetTimeScale(1.f);
    if (SoundManager* sound = SoundManager::Get()) sound->Play();
    MenuFlow::LoadScene(GameManager::MAIN_MENU_NAME);
}

// Time runs again while _optionsMenu is shown, so SetPlaying(false) marks the level as not being
// played.
void PauseMenu::OpenLevels() {
    Engine::Time::SetTimeScale(1.f);
    SetPlaying(false);
    if (SoundManager* sound = SoundManager::Get()) sound->Pause(true, false, false);
    SetShown(_optionsMenu, true);
    gameObject().SetActive(false);
}

// Freezes time again, undoing the scale set by OpenLevels; it does not reactivate this panel
// itself.
void PauseMenu::CloseLevelsSelector() {
    Engine::Time::SetTimeScale(0.f);
    SetShown(_optionsMenu, false);
}

void PauseMenu::ResetLevel() {
    Engine::Time::SetTimeScale(1.f);
    if (SoundManager* sound = SoundManager::Get()) sound->Play();
    PlayResumeSound();
    MenuFlow::ResetCurrentLevel();
}

}  // namespace Ashgrove::Level::UI
