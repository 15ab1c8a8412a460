#include "game/flow/GameManager.h"

#include "engine/core/World.h"
#include "engine/settings/PlayerPrefs.h"

Engine::Ref<GameManager> GameManager::Get;

void GameManager::Awake() {
    if (Get && Get.get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    Get = this;
    InvertYAxis = Engine::PlayerPrefs::GetString("yAxis", "false") == "true";
    world().DontDestroyOnLoad(gameObject());
    ObjectsUnactive.clear();
    if (!currentLevel && firstLevel) LoadLevelSettings(firstLevel->Number());
}

void GameManager::LoadLevelSettings(int actualLevel) {
    const LevelSettings* found = nullptr;
    for (const LevelSettings* l = firstLevel; l; l = l->NextLevel()) {
        if (l->Number() == actualLevel) {
            found = l;
            break;
        }
    }
    currentLevel = found ? found : firstLevel;
}
