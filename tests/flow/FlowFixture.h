#pragma once
// A world with the game's real content: the persistent objects, the shipped
// level chain and the real scenes, over a stored-settings store that starts
// empty (or with a given progress text).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>
#include <string>

#include "common/SceneHarness.h"
#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelAssets.h"

namespace FlowTest {

inline const LevelSettings* Level(int number) { return LevelAssets::Shipped().FindLevel(number); }

// The number of the last level of the shipped chain (levels are added as the
// game grows, so tests never count on how many there are).
inline int LastLevel() {
    const LevelSettings* level = LevelAssets::Shipped().FirstLevel();
    // Bounded, so a chain that loops fails the tests instead of hanging them.
    for (int i = 0; i < 1000 && level && level->NextLevel(); ++i) level = level->NextLevel();
    return level ? level->Number() : 0;
}

// Best stars for every level below `level`, as a player who got that far has.
inline std::vector<int32_t> ScoresBelow(int level, int32_t stars = 3) {
    return std::vector<int32_t>(static_cast<size_t>(std::max(0, level - 1)), stars);
}

inline GameData Record(std::vector<int32_t> scores, int lastLevelUnLock, int currentLevel) {
    GameData data;
    data.levelsScore = std::move(scores);
    data.lastLevelUnLock = lastLevelUnLock;
    data.currentLevel = currentLevel;
    return data;
}

// The progress text of a record, as a player's earlier run left it.
inline std::string Stored(std::vector<int32_t> scores, int lastLevelUnLock, int currentLevel) {
    return Record(std::move(scores), lastLevelUnLock, currentLevel).ToXml();
}

class Game : public SceneHarness::Harness {
public:
    // `gamedata`: the stored progress text, none when empty.
    explicit Game(const std::string& gamedata = "", bool keepStore = false) {
        Engine::Log::SetEchoToStderr(false);
        if (!keepStore) Engine::PlayerPrefs::ResetInMemory();
        if (!gamedata.empty()) Engine::PlayerPrefs::SetString("Gamedata", gamedata);
        Engine::Devices::Reset();
        Content::RegisterAll();
        Content::CreatePersistentObjects(world);
    }
    ~Game() { Engine::Devices::Reset(); }

    GameManager& gm() const { return *GameManager::Get; }

    // Builds a scene as the game's first one and lets it start.
    void Open(const std::string& scene) {
        world.LoadSceneImmediate(scene);
        Frames(1);
    }

    const std::string& Scene() const { return world.activeSceneName(); }
    // The level the running "Gameplay" scene plays, 0 when none.
    int PlayedLevel() const {
        auto* level = Ashgrove::Core::LevelManager::Get.get();
        return Scene() == GameManager::GAMEPLAY_NAME && level ? level->LevelNumber() : 0;
    }
    int CurrentRecord() const { return gm().currentLevel ? gm().currentLevel->Number() : 0; }

    // The record as stored now; none when nothing was stored or it does not read.
    static std::optional<GameData> StoredRecord() {
        const std::string text = Engine::PlayerPrefs::GetString("Gamedata", "");
        if (text.empty()) return std::nullopt;
        return GameData::FromXml(text);
    }
};

}  // namespace FlowTest
