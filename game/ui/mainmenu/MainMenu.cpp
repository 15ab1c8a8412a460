#include "game/ui/mainmenu/MainMenu.h"

#include "game/flow/GameManager.h"

void MainMenu::LoadScene(const std::string& /*sceneName*/) { StartRoutine(WaitSound()); }

Engine::Routine MainMenu::WaitSound() {
    co_await Engine::WaitSeconds(0.4f);
    if (GameManager::Get) GameManager::Get->ChargeOrReload();
}
