/*
 * Runs play as a short routine, which asks for the stored mid-level state where there is one and
 * then hands over to the game manager.
 */
#include "game/ui/mainmenu/MainMenu.h"

#include "game/flow/GameManager.h"
#include "game/flow/ResumeStore.h"

void MainMenu::LoadScene(const std::string& /*sceneName*/) { StartRoutine(WaitSound()); }

Engine::Routine MainMenu::WaitSound() {
    co_await Engine::WaitSeconds(0.4f);
    if (GameManager* gm = GameManager::Get.get()) {
        // A level left mid-way goes on where it stood.
        const LevelSettings* level = gm->currentLevel;
        // Once the next scene is the main menu, no resume is requested.
        if (level && gm->_nextScene != GameManager::MAIN_MENU_NAME &&
            Ashgrove::Core::ResumeStore::HasFor(level->Number()))
            Ashgrove::Core::ResumeStore::Request(level->Number());
        gm->ChargeOrReload();
    }
}
