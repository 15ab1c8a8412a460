#include "game/ui/MenuFlow.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"

namespace Ashgrove::Level::UI::MenuFlow {

namespace {
Engine::World* W() { return Engine::World::Current(); }
}  // namespace

int GetLastLevelComplete() { return 0; }

int GetLevelScore(int /*level*/) { return 0; }

int CurrentLevel() {
    GameManager* gm = GameManager::Get.get();
    return gm && gm->currentLevel ? gm->currentLevel->Number() : 0;
}

void NewLevelComplete(int level, int score, const std::string& nextScene) {
    Engine::Log::Info("Level complete " + std::to_string(level) + " stars " + std::to_string(score));
    LoadScene(nextScene);
}

void ResetCurrentLevel() {
    if (auto* w = W()) w->LoadScene(w->activeSceneName());
}

void PlayLevel(const LevelSettings* level, const std::string& scene) {
    if (GameManager* gm = GameManager::Get.get()) gm->currentLevel = level;
    LoadScene(scene);
}

void LoadScene(const std::string& scene) {
    if (auto* w = W()) w->LoadScene(scene);
}

void ResetGameOverSequence() {}

}  // namespace Ashgrove::Level::UI::MenuFlow
