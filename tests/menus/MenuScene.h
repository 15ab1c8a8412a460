#pragma once
// A real scene ("Gameplay" from a small colour map, or "LevelsMenu") driven
// frame by frame at 1/60 s, with a keyboard, a touchscreen and optionally a
// gamepad, and short ways to reach the menu objects by path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SceneHarness.h"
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
inline std::string ColourMap(const std::vector<std::string>& rows) { return SceneHarness::ColourMap(rows); }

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

// The default scene with a gamepad plugged in.
inline Options WithGamepad() {
    Options o;
    o.gamepad = true;
    return o;
}

// The in-level panels and the buttons that open them, by path.
namespace Paths {
inline constexpr const char* kPause = "MenuCanvas/PauseMenu";
inline constexpr const char* kOptions = "MenuCanvas/OptionsMenu";
inline constexpr const char* kGameOver = "MenuCanvas/GameOverMenu";
inline constexpr const char* kWin = "MenuCanvas/WinMenu";
inline constexpr const char* kPauseButton = "MenuCanvas/PauseButton";
inline constexpr const char* kOptionsButton = "MenuCanvas/OptionsButton";
inline constexpr const char* kResume = "MenuCanvas/PauseMenu/Card/Resume";
inline constexpr const char* kRestart = "MenuCanvas/PauseMenu/Card/Restart";
inline constexpr const char* kLevelsButton = "MenuCanvas/PauseMenu/Card/Levels";

// A row of a panel's card: Card(kPause, "Resume").
inline std::string Card(const char* panel, const std::string& rest) { return std::string(panel) + "/Card/" + rest; }
}  // namespace Paths

class Scene : public SceneHarness::Harness {
public:
    explicit Scene(Options o = Options()) : options(o) {
        StartInput({.touchscreen = true, .gamepad = o.gamepad}, keepPrefs);
        Content::SetTutorialInScenes(o.tutorial);
        OverrideMap(o.level, ColourMap(o.rows));
        Engine::Time::SetTimeScale(1.f);
        OpenLevel(o.level, o.scene, 3);
    }
    ~Scene() {
        Content::SetTutorialInScenes(false);
        StopInput();
        Engine::Time::SetTimeScale(1.f);
    }

    template <typename F>
    bool FramesUntil(F done, int limit = 900) {
        return Harness::FramesUntil(done, limit);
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
};

}  // namespace MenuTest
