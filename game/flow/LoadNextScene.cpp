/*
 * Start launches a routine that waits timeWait, then calls ChargeNextLevel, which also saves
 * progress.
 */
#include "game/flow/LoadNextScene.h"

#include "game/flow/GameManager.h"

void LoadNextScene::Start() { StartRoutine(ChargeNextScene()); }

Engine::Routine LoadNextScene::ChargeNextScene() {
    co_await Engine::WaitSeconds(timeWait);
    if (GameManager::Get) GameManager::Get->ChargeNextLevel();
}
