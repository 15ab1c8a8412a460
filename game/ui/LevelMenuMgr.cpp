#include "game/ui/LevelMenuMgr.h"

#include "engine/core/World.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/WinMenu.h"

namespace Ashgrove::Level::UI {

using Ashgrove::Core::SoundManager;

Engine::Ref<LevelMenuMgr> LevelMenuMgr::_instance;

void SetShown(const Engine::Ref<Engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

namespace {

// A won level keeps play stopped and its play buttons away: the win panel leads on.
bool LevelWon() {
    const auto* level = Ashgrove::Core::LevelManager::Get.get();
    return level && level->AlreadyWin();
}

}  // namespace

void SetPlaying(bool playing) {
    if (playing && LevelWon()) return;
    if (GameManager::Get) GameManager::Get->IsPlaying = playing;
}

LevelMenuMgr::LevelMenuMgr() { _instance = this; }

// The loss and the finish reach the menus through the game manager.
void LevelMenuMgr::Awake() {
    _instance = this;
    if (!GameManager::Get) return;
    Engine::Ref<LevelMenuMgr> self(this);
    GameManager::Get->OnOpenGameOver.AddListener(this, [self] {
        if (self) self->OpenGameOver();
    });
    GameManager::Get->OnOpenWin.AddListener(this, [self](int stars) {
        if (self) self->OpenWin(stars);
    });
    // The level starts, or a rewind after the loss has brought it back:
    // the game-over panel took the pause button away.
    GameManager::Get->StartGame.AddListener(this, [self] {
        if (self) self->ShowPlayButtons();
    });
}

void LevelMenuMgr::OnDestroy() {
    if (!GameManager::Get) return;
    GameManager::Get->OnOpenGameOver.RemoveListeners(this);
    GameManager::Get->OnOpenWin.RemoveListeners(this);
    GameManager::Get->StartGame.RemoveListeners(this);
}

void LevelMenuMgr::OpenGameOver() {
    if (SoundManager* sound = SoundManager::Get())
        if (auto* fx = sound->FxPlayer()) fx->Restart();
    SetPlaying(false);
    SetShown(_gameOverMenu, true);
    SetShown(_pauseButton, false);
    // The options panel resumes play when it closes, which a lost level
    // must not do; both buttons come back when the rewind has finished.
    SetShown(_optionsButton, false);
}

void LevelMenuMgr::OpenWin(int stars) {
    SetShown(_optionsButton, false);
    SetShown(_pauseButton, false);
    SetPlaying(false);
    SetShown(_winMenu, true);
    if (_winMenu)
        if (auto* win = _winMenu->GetComponent<WinMenu>()) win->PlayStars(stars);
}

void LevelMenuMgr::OpenPause() {
    if (SoundManager* sound = SoundManager::Get()) sound->Pause(true, true, true);
    SetPlaying(false);
    SetShown(_pauseMenu, true);
}

void LevelMenuMgr::Play() {
    Engine::Time::SetTimeScale(1.f);
    if (SoundManager* sound = SoundManager::Get()) sound->Play();
    SetPlaying(true);
    SetShown(_pauseMenu, false);
    SetShown(_optionsMenu, false);
    SetShown(_audioPanel, false);
    ShowPlayButtons();
    _panelActivatorLevels = nullptr;
}

void LevelMenuMgr::ShowPlayButtons() {
    if (LevelWon()) return;
    SetShown(_pauseButton, true);
    SetShown(_optionsButton, true);
}

void LevelMenuMgr::OpenOptions(Engine::GameObject* panelActivator) {
    Engine::Time::SetTimeScale(1.f);
    SetPlaying(false);
    if (SoundManager* sound = SoundManager::Get()) sound->Pause(true, false, false);
    SetShown(_optionsMenu, true);
    if (panelActivator) panelActivator->SetActive(false);
    _panelActivatorLevels = panelActivator;
}

void LevelMenuMgr::CloseOptions() {
    // Opened from the running level (its own button): there is no panel to
    // go back to, so closing resumes play as Escape does. Over the pause
    // panel the level stays paused.
    const bool fromPlay = !_panelActivatorLevels || _panelActivatorLevels == _optionsButton;
    if (fromPlay && !(_pauseMenu && _pauseMenu->activeSelf())) {
        Play();
        return;
    }
    Engine::Time::SetTimeScale(0.f);
    SetShown(_optionsMenu, false);
    SetShown(_panelActivatorLevels, true);
}

void LevelMenuMgr::OpenAudioPanel(Engine::GameObject* panelActivator) {
    if (panelActivator) panelActivator->SetActive(false);
    SetShown(_audioPanel, true);
    _audioPanelActivator = panelActivator;
}

void LevelMenuMgr::CloaseAudioPanel() {
    SetShown(_audioPanel, false);
    SetShown(_audioPanelActivator, true);
}

}  // namespace Ashgrove::Level::UI
