/*
 * Loads a scene by name, or sets the game manager's current level first and then loads the
 * gameplay scene.
 */
#include "game/flow/ChargeScene.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"

void ChargeScene::LoadScene(const std::string& scene) {
    Engine::Log::Info(scene);
    world().LoadScene(scene);
}

void ChargeScene::LoadLevel(const LevelSettings* level) {
    if (GameManager::Get) GameManager::Get->currentLevel = level;
    world().LoadScene(GameManager::GAMEPLAY_NAME);
}
