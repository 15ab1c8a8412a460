#pragma once
// What every test of a real scene starts from: a quiet log, a fresh store,
// fresh input devices, a map of colours standing in for a level's, a world
// driven frame by frame at 1/60 s, and keys pressed as a player would.
// Header only, so this folder builds no test program of its own.
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/ExtendedTouch.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Touchscreen.h"
#include "engine/resources/Resources.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/avatar/BodyDestruction.h"
#include "game/avatar/InputSystem.h"
#include "game/avatar/PlayerMovement.h"
#include "game/flow/GameManager.h"
#include "tools/mapconv/LevelSketch.h"

namespace SceneHarness {

// A level's map text from rows of sketch letters, the shipped legend's own
// (see tools/mapconv/LevelSketch.h: '#' wall, 'S' start, 'E' end flag, 'w'
// wax, 'D'/'k' door and key A, 'T' pads ...). The first row is z = 0, the
// first cell x = 0, and a letter the legend does not know is ground.
inline std::string ColourMap(const std::vector<std::string>& rows) {
    static const std::string ground = SketchCell('.').value_or("1-1-1");
    std::string out;
    for (size_t z = 0; z < rows.size(); ++z) {
        for (size_t x = 0; x < rows[z].size(); ++x) {
            if (x) out += ",";
            out += SketchCell(rows[z][x]).value_or(ground);
        }
        if (z + 1 < rows.size()) out += "\n";
    }
    return out;
}

// The keyboard key that moves the avatar: 'U', 'D', 'L', 'R' are W, S, A, D.
inline const char* MoveKey(char direction) {
    switch (direction) {
        case 'U': return "w";
        case 'D': return "s";
        case 'L': return "a";
        case 'R': return "d";
    }
    return "space";
}

struct Devices {
    bool touchscreen = true;
    bool gamepad = false;
};

class Harness {
public:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.f / 60.f);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    // Runs frames until `done` holds; false when it never did within `limit`.
    template <typename F>
    bool FramesUntil(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.RunFrame(1.f / 60.f);
        }
        return done();
    }

    // The avatar of a running "Gameplay" scene and the parts of it tests read.
    Engine::GameObject& Avatar() const { return *world.Find("Root/Environment/Pipkin"); }
    PlayerMovement& Movement() const { return *Avatar().GetComponent<PlayerMovement>(); }
    Ashgrove::Avatar::BodyDestruction& Body() const { return *Avatar().GetComponent<Ashgrove::Avatar::BodyDestruction>(); }
    Ashgrove::Core::InputSystem& Input() const {
        return *world.Find("Systems")->GetComponent<Ashgrove::Core::InputSystem>();
    }
    Engine::Vector3 Position() const { return Avatar().transform().position(); }

    // Pressed for one frame, then released for one.
    void TapKey(const char* key) {
        keyboard->SetKey(key, true);
        Frames(1);
        keyboard->SetKey(key, false);
        Frames(1);
    }

    Engine::LogCapture log;
    Engine::Keyboard* keyboard = nullptr;
    Engine::Touchscreen* touchscreen = nullptr;
    Engine::Gamepad* gamepad = nullptr;
    Engine::World world;

protected:
    // A quiet log, an empty store (unless kept), only the given devices and
    // the game's content registered.
    void StartInput(Devices devices = Devices(), bool keepPrefs = false) {
        Engine::Log::SetEchoToStderr(false);
        if (!keepPrefs) Engine::PlayerPrefs::ResetInMemory();
        Engine::Devices::Reset();
        Engine::ExtendedTouch::Reset();
        keyboard = &Engine::Devices::AddKeyboard();
        if (devices.touchscreen) touchscreen = &Engine::Devices::AddTouchscreen();
        if (devices.gamepad) gamepad = &Engine::Devices::AddGamepad();
        Content::RegisterAll();
    }
    // Level `level` reads `map` instead of its shipped map (none when empty).
    static void OverrideMap(int level, const std::string& map) {
        Engine::Resources::ClearOverrides();
        if (!map.empty()) Engine::Resources::OverrideText(std::to_string(level), map);
    }
    // The persistent objects, then `scene` as the game's first one playing
    // `level`, run for `frames` frames.
    void OpenLevel(int level, const std::string& scene, int frames) {
        Content::CreatePersistentObjects(world);
        GameManager::Get->LoadLevelSettings(level);
        world.LoadSceneImmediate(scene);
        Frames(frames);
    }
    // Leaves no override and no device behind for the next test.
    static void StopInput() {
        Engine::Resources::ClearOverrides();
        Engine::Devices::Reset();
        Engine::ExtendedTouch::Reset();
    }
};

}  // namespace SceneHarness
