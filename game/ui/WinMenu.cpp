#include "game/ui/WinMenu.h"

#include <algorithm>

#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/MenuFlow.h"

namespace Ashgrove::Level::UI {

void WinMenu::PlayStars(int stars) {
    if (nextCaption) {
        auto* level = Ashgrove::Core::LevelManager::Get.get();
        const bool hasNext = level && level->settings && level->settings->NextLevel();
        nextCaption->SetText(hasNext ? kNextCaption : kLastCaption);
    }
    StartRoutine(ShowStars(stars));
}

Engine::Routine WinMenu::ShowStars(int stars) {
    if (auto* sound = Ashgrove::Core::SoundManager::Get())
        if (auto* fx = sound->FxPlayer()) fx->Restart();
    for (auto& star : Stars)
        if (star) star->Show();
    // A rating beyond the stars on the panel fills them all.
    const int count = std::min<int>(stars, static_cast<int>(Stars.size()));
    for (int i = 0; i < count; ++i) {
        co_await Engine::WaitSeconds(0.9f);
        if (Stars[i]) Stars[i]->Fill();
    }
}

void WinMenu::NextLevel() {
    auto* level = Ashgrove::Core::LevelManager::Get.get();
    GameManager* gm = GameManager::Get.get();
    if (!level || !gm) return;
    level->SetAlreadyWin(false);
    const LevelSettings* next = level->settings ? level->settings->NextLevel() : nullptr;
    gm->currentLevel = next;
    MenuFlow::NewLevelComplete(level->LevelNumber(), level->Stars(),
                               next ? GameManager::GAMEPLAY_NAME : GameManager::MAIN_MENU_NAME);
}

void WinMenu::GoHome() { MenuFlow::LoadScene(GameManager::MAIN_MENU_NAME); }

}  // namespace Ashgrove::Level::UI
