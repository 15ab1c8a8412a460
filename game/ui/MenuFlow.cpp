#include "game/ui/MenuFlow.h"

#include "engine/core/World.h"
#include "game/elements/GameOverCtrl.h"
#include "game/flow/GameManager.h"

namespace Ashgrove::Level::UI::MenuFlow {

int GetLastLevelComplete() { return GameManager::Get ? GameManager::Get->GetLastLevelComplete() : 0; }

int GetLevelScore(int level) { return GameManager::Get ? GameManager::Get->GetLevelScore(level) : 0; }

int CurrentLevel() { return GameManager::Get ? GameManager::Get->CurrentLevel() : 0; }

void NewLevelComplete(int level, int score, const std::string& nextScene) {
    if (GameManager::Get) GameManager::Get->NewLevelComplete(level, score, nextScene);
}

void ResetCurrentLevel() {
    if (GameManager::Get) GameManager::Get->ResetCurrentLevel();
}

// Naming the scene matters once the whole game has been completed, when the
// game manager would otherwise go on to the main menu.
void PlayLevel(const LevelSettings* level, const std::string& scene) {
    GameManager* gm = GameManager::Get.get();
    if (!gm) return;
    gm->currentLevel = level;
    gm->_nextScene = scene;
    gm->ChargeNextLevel();
}

void LoadScene(const std::string& scene) {
    if (auto* w = Engine::World::Current()) w->LoadScene(scene);
}

void ResetGameOverSequence() {
    if (auto* ctrl = Ashvale::Levels::GameOverCtrl::Get()) ctrl->Reset();
}

}  // namespace Ashgrove::Level::UI::MenuFlow
