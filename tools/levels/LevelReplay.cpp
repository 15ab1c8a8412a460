#include "tools/levels/LevelReplay.h"

#include <map>
#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/resources/Resources.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/avatar/BodyDestruction.h"
#include "game/avatar/PlayerMovement.h"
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
            using Ashgrove::Core::LevelManager;
            Engine::GameObject* avatar = world.Find("Root/Environment/Pipkin");
            auto* body = avatar ? avatar->GetComponent<Ashgrove::Avatar::BodyDestruction>() : nullptr;
            auto* movement = avatar ? avatar->GetComponent<PlayerMovement>() : nullptr;
            // The count as the step onto the flag ends: listening from the
            // start, this runs before the flag starts the finish that rebuilds
            // the body.
            int partsAtStepEnd = body ? body->RemainingParts() : -1;
            int handle = 0;
            if (movement && body)
                handle = movement->MovementCompleted.AddListener([&] { partsAtStepEnd = body->RemainingParts(); });
            auto won = [] { return LevelManager::Get && LevelManager::Get->AlreadyWin(); };
            // One input at a time: once the flag is reached the rest are not
            // part of the winning route, and the game would not take them.
            for (size_t i = 0; i < moves.size() && !won(); ++i) {
                std::vector<MoveOutcome> one = PlayMoves(world, {moves[i]}, frameTime);
                result.moves.insert(result.moves.end(), one.begin(), one.end());
                if (won()) result.winningMoves = static_cast<int>(i) + 1;
            }
            if (movement && handle) movement->MovementCompleted.RemoveListener(handle);
            if (LevelManager::Get) {
                result.won = LevelManager::Get->AlreadyWin();
                result.stars = LevelManager::Get->Stars();
            }
            if (avatar) {
                result.position = avatar->transform().position();
                if (body) {
                    result.remainingParts = result.won ? partsAtStepEnd : body->RemainingParts();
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
