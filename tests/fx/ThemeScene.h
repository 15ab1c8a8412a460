#pragma once
// A real "Gameplay" scene on a small map that holds every kind of tile and
// prop, so every material name the templates ask for is met.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/SceneHarness.h"
#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/Keyboard.h"
#include "engine/resources/Resources.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/flow/GameManager.h"

namespace FxTest {

// The shipped legend's sketch letters: '#' wall, 'S' start, 'E' end flag, '.'
// ground, 'i' ice, 'D'/'k' door and key A, 'B'/'b' door and key B, 'w'/'W'
// wax pieces, 'T' a pair of teleporter pads.
inline std::string AllTilesMap() {
    return SceneHarness::ColourMap({"#######", "#S.ikb#", "#.TDBw#", "#.T.WE#", "#######"});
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

// A test on the theme scene with a keyboard plugged in, the devices reset
// before and after.
class ThemeSceneTest : public ::testing::Test {
protected:
    ThemeSceneTest() {
        Engine::Devices::Reset();
        keyboard = &Engine::Devices::AddKeyboard();
        scene = std::make_unique<ThemeScene>();
    }
    ~ThemeSceneTest() override {
        scene.reset();
        Engine::Devices::Reset();
    }

    Engine::Keyboard* keyboard = nullptr;
    std::unique_ptr<ThemeScene> scene;
};

}  // namespace FxTest
