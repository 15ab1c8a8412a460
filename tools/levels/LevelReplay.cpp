#include "tools/levels/LevelReplay.h"

#include <map>
#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/resources/Resources.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/avatar/BodyDestruction.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelAssets.h"
#include "tools/cli/NumberArgs.h"

ReplayResult ReplayRoute(int levelNumber, const std::vector<char>& moves, const std::optional<std::string>& mapText,
                         float frameTime) {
    ReplayResult result;
    Content::RegisterAll();
    const LevelSettings* level = LevelAssets::Shipped().FindLevel(levelNumber);
    if (!level) {
        result.error = "there is no level " + std::to_string(levelNumber);
        return result;
    }
    Engine::PlayerPrefs::ResetInMemory();
    if (mapText) Engine::Resources::OverrideText(level->MapName(), *mapText);
    Engine::Devices::Reset();
    {
        Engine::World world;
        Content::CreatePersistentObjects(world);
        if (GameManager::Get) GameManager::Get->LoadLevelSettings(levelNumber);
        if (!world.LoadSceneImmediate(GameManager::GAMEPLAY_NAME)) {
            result.error = "the Gameplay scene is missing";
        } else {
            // The board is built and the avatar placed before the first key.
            world.RunFrame(frameTime);
            result.moves = PlayMoves(world, moves, frameTime);
            using Ashgrove::Core::LevelManager;
            if (LevelManager::Get) {
                result.won = LevelManager::Get->AlreadyWin();
                result.stars = LevelManager::Get->Stars();
            }
            if (Engine::GameObject* avatar = world.Find("Root/Environment/Pipkin")) {
                result.position = avatar->transform().position();
                if (auto* body = avatar->GetComponent<Ashgrove::Avatar::BodyDestruction>()) {
                    result.remainingParts = body->RemainingParts();
                    result.totalParts = body->TotalParts();
                }
            }
        }
    }
    Engine::Devices::Reset();
    if (mapText) Engine::Resources::ClearOverrides();
    return result;
}

std::optional<std::string> ShippedRoute(int levelNumber) {
    // Read once: a check of every level asks for each level's route in turn.
    static const std::map<int, std::string> routes = [] {
        std::map<int, std::string> out;
        auto text = Engine::Resources::LoadAssetText("Data/solutions.json");
        if (!text) return out;
        const auto j = nlohmann::json::parse(*text, nullptr, false);
        if (!j.is_object() || !j.contains("routes") || !j["routes"].is_object()) return out;
        for (const auto& [key, route] : j["routes"].items()) {
            if (!route.is_string()) continue;
            // Keyed as the level names itself: "7", not "07".
            int number = 0;
            if (Cli::ParseNumber(key, number) && key == std::to_string(number))
                out.emplace(number, route.get<std::string>());
        }
        return out;
    }();
    auto it = routes.find(levelNumber);
    if (it == routes.end()) return std::nullopt;
    return it->second;
}
