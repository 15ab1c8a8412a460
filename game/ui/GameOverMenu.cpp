/*
 * Carries out the choices on the game-over panel by switching the time scale, the sound, the play
 * flag and the level's own reset. Restore rewinds the level and hides the panel, while the level
 * selector opens over the panel and returns to it. The static instance is set on construction, so
 * the newest panel is the one Get returns.
 */
#include "game/ui/GameOverMenu.h"

#include "engine/core/World.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/LevelMenuMgr.h"
#include "game/ui/MenuFlow.h"

namespace Ashgrove::Level::UI {

using Ashgrove::Core::SoundManager;

Engine::Ref<GameOverMenu> GameOverMenu::_instance;

GameOverMenu::GameOverMenu() { _instance = this; }

void GameOverMenu::CloseMenu() { gameObject().SetActive(false); }

void GameOverMenu::Restore() {
    Engine::Time::SetTimeScale(1.f);
    SoundManager* sound = SoundManager::Get();
    if (sound)
        if (auto* fx = sound->FxPlayer()) fx->Restart();
    if (sound) sound->Play();
    if (GameManager::Get) GameManager::Get->Restore();
    MenuFlow::ResetGameOverSequence();
    if (auto* level = Ashgrove::Core::LevelManager::Get.get()) level->ResetGame();
    gameObject().SetActive(false);
}

void GameOverMenu::OpenLevels() {
    Engine::Time::SetTimeScale(1.f);
    SetPlaying(false);
    if (SoundManager* sound = SoundManager::Get()) sound->Pause(true, false, false);
    SetShown(_optionsMenu, true);
}

// Stops time again, which OpenLevels had set running; the play flag stays off from there.
void GameOverMenu::CloseLevelsSelector() {
    Engine::Time::SetTimeScale(0.f);
    SetShown(_optionsMenu, false);
}

void GameOverMenu::GoHome() {
    Engine::Time::SetTimeScale(1.f);
    MenuFlow::LoadScene(GameManager::MAIN_MENU_NAME);
}

}  // namespace Ashgrove::Level::UI
