#pragma once
// A real scene ("Gameplay" from a small colour map, or "LevelsMenu") driven
// frame by frame at 1/60 s, with a keyboard, a touchscreen and optionally a
// gamepad, and short ways to reach the menu objects by path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ui/TutorialSlides.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/ExtendedTouch.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Touchscreen.h"
#include "engine/resources/Resources.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/avatar/BodyDestruction.h"
#include "game/avatar/CommandsManager.h"
#include "game/avatar/InputSystem.h"
#include "game/avatar/PlayerMovement.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelAssets.h"
#include "game/level/LevelData.h"

namespace MenuTest {

// How many levels the shipped chain holds.
inline int ShippedLevels() {
    int n = 0;
    for (const LevelSettings* l = LevelAssets::Shipped().FirstLevel(); l; l = l->NextLevel()) ++n;
    return n;
}

// '#' wall, '.' ground, 'S' start, 'E' end flag; the first text line is z = 0.
inline std::string ColourMap(const std::vector<std::string>& rows) {
    std::string out;
    for (size_t z = 0; z < rows.size(); ++z) {
        for (size_t x = 0; x < rows[z].size(); ++x) {
            if (x) out += ",";
            switch (rows[z][x]) {
                case '#': out += "0.2509804-0.2509804-0.2509804"; break;
                case 'S': out += "0-1-0"; break;
                case 'E': out += "1-0-0"; break;
                default: out += "1-1-1"; break;
            }
        }
        if (z + 1 < rows.size()) out += "\n";
    }
    return out;
}

// A long corridor: the start at the left, the flag at the far right, far
// enough that walking right melts every part before the flag.
inline std::vector<std::string> Corridor() {
    return {"####################", "#S................E#", "####################"};
}

struct Options {
    bool gamepad = false;
    bool tutorial = false;
    std::string scene = "Gameplay";
    int level = 1;
    std::vector<std::string> rows = Corridor();
};

class Scene {
public:
    explicit Scene(Options o = Options()) : options(o) {
        Engine::Log::SetEchoToStderr(false);
        if (!keepPrefs) Engine::PlayerPrefs::ResetInMemory();
        Engine::Devices::Reset();
        Engine::ExtendedTouch::Reset();
        keyboard = &Engine::Devices::AddKeyboard();
        touchscreen = &Engine::Devices::AddTouchscreen();
        if (o.gamepad) gamepad = &Engine::Devices::AddGamepad();
        Content::RegisterAll();
        Content::SetTutorialInScenes(o.tutorial);
        Engine::Resources::ClearOverrides();
        if (!o.rows.empty()) Engine::Resources::OverrideText(std::to_string(o.level), ColourMap(o.rows));
        Engine::Time::SetTimeScale(1.f);
        Content::CreatePersistentObjects(world);
        GameManager::Get->LoadLevelSettings(o.level);
        world.LoadSceneImmediate(o.scene);
        Frames(3);
    }
    ~Scene() {
        Content::SetTutorialInScenes(false);
        Engine::Resources::ClearOverrides();
        Engine::Devices::Reset();
        Engine::ExtendedTouch::Reset();
        Engine::Time::SetTimeScale(1.f);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.f / 60.f);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    template <typename F>
    bool FramesUntil(F done, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.RunFrame(1.f / 60.f);
        }
        return done();
    }

    Engine::GameObject* Find(const std::string& path) const { return world.Find(path); }
    Engine::GameObject& Must(const std::string& path) const {
        Engine::GameObject* go = world.Find(path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) throw std::runtime_error("no object " + path);
        return *go;
    }
    bool Shown(const std::string& path) const {
        Engine::GameObject* go = world.Find(path);
        return go && go->activeInHierarchy();
    }
    Engine::Button& ButtonAt(const std::string& path) const { return *Must(path).GetComponent<Engine::Button>(); }
    // Clicks a button as a pointer would; nothing happens when it is hidden or locked.
    void Click(const std::string& path) {
        ButtonAt(path).Press();
        Frames(1);
    }
    Engine::GameObject* Selected() const {
        auto* es = Engine::EventSystem::current();
        return es ? es->currentSelectedGameObject() : nullptr;
    }
    void Select(const std::string& path) { Select(Must(path)); }
    void Select(Engine::GameObject& go) { Engine::EventSystem::current()->SetSelectedGameObject(&go); }
    void Click(Engine::GameObject& go) {
        go.GetComponent<Engine::Button>()->Press();
        Frames(1);
    }

    // Pressed for one frame, then released for one.
    void Tap(Engine::ButtonControl& control) {
        control.Set(true);
        Frames(1);
        control.Set(false);
        Frames(1);
    }
    void TapKey(const char* key) {
        keyboard->SetKey(key, true);
        Frames(1);
        keyboard->SetKey(key, false);
        Frames(1);
    }

    GameManager& Manager() const { return *GameManager::Get; }
    Engine::GameObject& Avatar() const { return Must("Root/Environment/Pipkin"); }
    PlayerMovement& Movement() const { return *Avatar().GetComponent<PlayerMovement>(); }
    int Remaining() const { return Avatar().GetComponent<Ashgrove::Avatar::BodyDestruction>()->RemainingParts(); }
    Ashgrove::Core::InputSystem& Input() const { return *Must("Systems").GetComponent<Ashgrove::Core::InputSystem>(); }

    // Presses a move key until the avatar has left its tile (or a second has
    // gone), lets go and waits for it to stand.
    bool Step(const char* key) {
        Engine::Vector3 from = Movement().transform().position();
        keyboard->SetKey(key, true);
        bool moved = FramesUntil([&] { return glm::length(Movement().transform().position() - from) > 0.05f; }, 60);
        keyboard->SetKey(key, false);
        FramesUntil([&] { return !Input()._isHandlingCommand && !Movement().IsStepRunning(); }, 120);
        Frames(3);
        return moved;
    }

    static inline bool keepPrefs = false;
    Options options;
    Engine::LogCapture log;
    Engine::Keyboard* keyboard = nullptr;
    Engine::Touchscreen* touchscreen = nullptr;
    Engine::Gamepad* gamepad = nullptr;
    Engine::World world;
};

}  // namespace MenuTest
