#include "game/flow/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/avatar/CommandsManager.h"
#include "game/avatar/PlayerMovement.h"
#include "game/elements/AvatarPosition.h"
#include "game/level/MapGenerator.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "game/fx/RandomMaterialConfig.h"

Engine::Ref<GameManager> GameManager::Get;

void GameManager::Awake() {
    if (Get && Get.get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    Get = this;
    InvertYAxis = Engine::PlayerPrefs::GetString("yAxis", "false") == "true";
    world().DontDestroyOnLoad(gameObject());
    // The theme is drawn before the new scene's objects take their materials.
    Engine::Ref<GameManager> self(this);
    world().sceneLoaded.AddListener(this, [self](const std::string&) {
        if (self) self->SetRandomSkyMat();
    });
    ObjectsUnactive.clear();
    if (!currentLevel && firstLevel) LoadLevelSettings(firstLevel->Number());
}

void GameManager::SetRandomSkyMat() {
    if (!randomMaterial) return;
    materialsSettings = randomMaterial->GetRandomMaterialSettings();
    if (materialsSettings) Engine::RenderSettings::skybox = materialsSettings->SkyboxMaterial;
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

void GameManager::AddElementToRestore(Engine::GameObject* elementGO) {
    if (elementGO) ObjectsUnactive.emplace_back(elementGO);
}

void GameManager::RemoveelementToRestore(Engine::GameObject* elementGO) {
    auto it = std::find_if(ObjectsUnactive.begin(), ObjectsUnactive.end(),
                           [elementGO](const Engine::Ref<Engine::GameObject>& r) { return r.get() == elementGO; });
    if (it != ObjectsUnactive.end()) ObjectsUnactive.erase(it);
}

void GameManager::Restore() {
    Engine::Log::Info("Restore");
    if (!playerMovement)
        if (Engine::GameObject* avatar = world().Find("Root/Environment/Pipkin"))
            playerMovement = avatar->GetComponent<PlayerMovement>();
    IsPlaying = false;
    auto* commands = Ashgrove::Core::CommandsManager::Instance.get();
    if (!commands || !playerMovement) {
        Engine::Log::Warning("Restore found no avatar or commands manager");
        IsPlaying = true;
        return;
    }
    Engine::Ref<GameManager> self(this);
    commands->StartRewindCommands(*playerMovement, [self] {
        if (!self) return;
        Engine::Log::Info("Rewind finished");
        self->IsPlaying = true;
        self->StartGame.Invoke();
        // Copy: reactivating a piece may touch the list.
        auto elements = self->ObjectsUnactive;
        for (auto& go : elements)
            if (go) go->SetActive(true);
        self->CheckAvatarStartPosition();
        Ashvale::Avatar::AvatarPosition::Restart();
    });
}

void GameManager::CheckAvatarStartPosition() {
    if (!MapGenerator::Get) return;
    float distance = glm::distance(MapGenerator::Get->StartPosition(), Ashvale::Avatar::AvatarPosition::AVATAR_POSITION);
    if (distance > 0.4f) {
        Engine::Log::Warning("Scene reloaded because avatar was to far from start position: " + std::to_string(distance));
        world().LoadScene(world().activeSceneName());
    }
}

void GameManager::OpenGameOver() {
    Engine::Log::Info("OpenGameOver");
    OnOpenGameOver.Invoke();
}

void GameManager::OpenWin(int stars) {
    Engine::Log::Info("OpenWin " + std::to_string(stars));
    OnOpenWin.Invoke(stars);
}
