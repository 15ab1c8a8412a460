#include "game/flow/GameManager.h"

#include <algorithm>
#include <cctype>
#include <string_view>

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

namespace {

// A stored boolean as its text form reads: "True" or "False" in any case,
// blanks around it allowed.
bool ReadBooleanSetting(std::string_view key, std::string_view defaultText) {
    std::string text = Engine::PlayerPrefs::GetString(key, defaultText);
    const auto first = text.find_first_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text != "false")
        Engine::Log::Warning("The stored setting \"" + std::string(key) + "\" is not a boolean; read as false");
    return false;
}

}  // namespace

void GameManager::Awake() {
    // The first game manager of the run stays; a copy in a later scene goes
    // with its whole object.
    if (Get && Get.get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    Get = this;
    InvertYAxis = ReadBooleanSetting("yAxis", "false");
    world().DontDestroyOnLoad(gameObject());
    // The theme is drawn before the new scene's objects take their materials,
    // and before "Gameplay" announces its start.
    world().sceneLoaded.AddListener(this, [self = Engine::Ref<GameManager>(this)](const std::string&) {
        if (self) self->SetRandomSkyMat();
    });
    world().sceneLoaded.AddListener(this, [self = Engine::Ref<GameManager>(this)](const std::string& scene) {
        if (self) self->OnSceneLoaded(scene);
    });
    ObjectsUnactive.clear();
    // A level a builder chose before the manager woke stays the one to play;
    // otherwise the stored progress decides.
    const LevelSettings* chosen = currentLevel;
    LoadGameData();
    if (chosen) currentLevel = chosen;
}

void GameManager::OnDestroy() { world().sceneLoaded.RemoveListeners(this); }

void GameManager::OnSceneLoaded(const std::string& scene) {
    if (scene == GAMEPLAY_NAME) StartGame.Invoke();
}

void GameManager::ResetCurrentLevel() { world().LoadScene(world().activeSceneName()); }

void GameManager::SetRandomSkyMat() {
    if (!randomMaterial) return;
    materialsSettings = randomMaterial->GetRandomMaterialSettings();
    if (materialsSettings) Engine::RenderSettings::skybox = materialsSettings->SkyboxMaterial;
}

void GameManager::LoadLevelSettings(int actualLevel) {
    const LevelSettings* found = nullptr;
    // A chain whose last record leads back into it (levels that loop) is
    // walked once round, not for ever.
    std::vector<const LevelSettings*> seen;
    for (const LevelSettings* l = firstLevel; l; l = l->NextLevel()) {
        if (std::find(seen.begin(), seen.end(), l) != seen.end()) break;
        seen.push_back(l);
        if (l->Number() == actualLevel) {
            found = l;
            break;
        }
    }
    // A record the chain does not reach (a link its author got wrong) is
    // still the level of that number, not the first one in its place.
    if (!found)
        for (const LevelSettings* l : _levelSettings)
            if (l && l->Number() == actualLevel) {
                found = l;
                break;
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
