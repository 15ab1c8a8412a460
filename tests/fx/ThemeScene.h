#pragma once
// A real "Gameplay" scene on a small map that holds every kind of tile and
// prop, so every material name the templates ask for is met.
#include <map>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/flow/GameManager.h"

namespace FxTest {

// '#' wall, 'S' start, 'E' end flag, '.' ground, 'i' ice, 'K'/'D' key and door
// A, 'k'/'d' key and door B, 'w'/'W' wax pieces, 't' a teleporter pad.
inline std::string AllTilesMap() {
    static const std::map<char, std::string> cells = {
        {'#', "0.2509804-0.2509804-0.2509804"}, {'S', "0-1-0"},  {'E', "1-0-0"},
        {'.', "1-1-1"},                         {'i', "0.5019608-1-1"}, {'K', "0-0.5019608-1"},
        {'D', "0-0-1"},                         {'k', "1-0-1"},         {'d', "0.5019608-0-0.5019608"},
        {'w', "1-1-0"},                         {'W', "1-0.5019608-0"}, {'t', "1-0.5019608-0.5019608"}};
    const std::vector<std::string> rows = {"#######", "#S.iKk#", "#.tDdw#", "#.t.WE#", "#######"};
    std::string out;
    for (size_t z = 0; z < rows.size(); ++z) {
        for (size_t x = 0; x < rows[z].size(); ++x) out += (x ? "," : "") + cells.at(rows[z][x]);
        if (z + 1 < rows.size()) out += "\n";
    }
    return out;
}

class ThemeScene {
public:
    ThemeScene() {
        Engine::Log::SetEchoToStderr(false);
        Engine::PlayerPrefs::ResetInMemory();
        Content::RegisterAll();
        Engine::Resources::ClearOverrides();
        Engine::Resources::OverrideText("1", AllTilesMap());
        Content::CreatePersistentObjects(world);
        GameManager::Get->LoadLevelSettings(1);
        world.LoadSceneImmediate(GameManager::GAMEPLAY_NAME);
        Frames(2);
    }
    ~ThemeScene() { Engine::Resources::ClearOverrides(); }
    ThemeScene(const ThemeScene&) = delete;
    ThemeScene& operator=(const ThemeScene&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.f / 60.f);
    }
    void Reload() {
        world.LoadScene(GameManager::GAMEPLAY_NAME);
        Frames(2);
    }

    Engine::World world;
};

}  // namespace FxTest
