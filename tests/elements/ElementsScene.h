#pragma once
// A real "Gameplay" scene built from a small colour map of board elements,
// driven frame by frame at 1/60 s with the keyboard's W, A, S, D.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SceneHarness.h"
#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/ExtendedTouch.h"
#include "engine/input/Keyboard.h"
#include "engine/resources/Resources.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/avatar/BodyDestruction.h"
#include "game/avatar/InputSystem.h"
#include "game/avatar/PlayerMovement.h"
#include "game/elements/AvatarPosition.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/level/MapGenerator.h"

namespace ElementsTest {

// Maps are rows of the shipped legend's sketch letters: '#' wall, '.' ground,
// 'S' start, 'E' end flag, 'w' wax piece, 'i' ice, 'D'/'k' door and key A,
// 'B'/'b' door and key B, 'T' and 'V' pads of two colours, ' ' a hole. The
// first text line is z = 0, the first cell x = 0.
inline std::string ColourMap(const std::vector<std::string>& rows) { return SceneHarness::ColourMap(rows); }

inline const char* KeyName(char c) { return SceneHarness::MoveKey(c); }

class Scene : public SceneHarness::Harness {
public:
    // Level 1's record (stars at 10 and 20 seconds) with the given map.
    explicit Scene(const std::vector<std::string>& rows) : Scene(1, ColourMap(rows)) {}
    // A shipped level as it ships.
    explicit Scene(int level) : Scene(level, std::string()) {}

    Scene(int level, const std::string& map) {
        StartInput({.touchscreen = false});
        // The lockout is shared by the whole run; every scene here starts fresh.
        Ashvale::Avatar::AvatarPosition::Restart();
        OverrideMap(level, map);
        OpenLevel(level, GameManager::GAMEPLAY_NAME, 2);
    }
    ~Scene() { StopInput(); }

    Ashgrove::Core::LevelManager& Level() const { return *Ashgrove::Core::LevelManager::Get; }

    // The board's instance of a template at a cell, or null.
    Engine::GameObject* At(const std::string& templateName, int x, int z) const {
        for (Engine::Transform* t : MapGenerator::Get->Ground->transform().children()) {
            const Engine::Vector3 p = t->position();
            if (t->gameObject().name() == templateName + "(Clone)" && std::abs(p.x - x) < 0.01f &&
                std::abs(p.z - z) < 0.01f)
                return &t->gameObject();
        }
        return nullptr;
    }
    template <typename T>
    T* On(const std::string& templateName, int x, int z) const {
        Engine::GameObject* go = At(templateName, x, z);
        return go ? go->GetComponent<T>() : nullptr;
    }
    bool Blocked(int x, int z) const {
        for (const Engine::Vector3& o : MapGenerator::Get->GetObstaclesPosition())
            if (o.x == static_cast<float>(x) && o.z == static_cast<float>(z)) return true;
        return false;
    }
    int ObstacleCount(int x, int z) const {
        int n = 0;
        for (const Engine::Vector3& o : MapGenerator::Get->GetObstaclesPosition())
            n += o.x == static_cast<float>(x) && o.z == static_cast<float>(z);
        return n;
    }

    // Presses a direction and lets go the moment its step lands, as a player
    // would; true when the avatar stands again.
    bool Step(char c) {
        const char* key = KeyName(c);
        keyboard->SetKey(key, true);
        PlayerMovement& movement = Movement();
        int handle = movement.MovementCompleted.AddListener([this, key] { keyboard->SetKey(key, false); });
        Frames(1);
        bool ok = FramesUntil([&] { return !Input()._isHandlingCommand; });
        movement.MovementCompleted.RemoveListener(handle);
        keyboard->SetKey(key, false);
        ok = FramesUntil([&] { return !Movement().IsStepRunning() && !Movement().IsWalking(); }) && ok;
        Frames(3);
        return ok;
    }
    void Steps(const std::string& moves) {
        for (char c : moves) {
            if (c == ' ') continue;
            ASSERT_TRUE(Step(c)) << "move " << c;
        }
    }

};

inline bool Near(const Engine::Vector3& a, const Engine::Vector3& b, float eps = 1e-3f) {
    return glm::length(a - b) < eps;
}

// Where the avatar stands on a cell.
inline Engine::Vector3 Cell(int x, int z) { return Engine::Vector3(static_cast<float>(x), 0.f, static_cast<float>(z)); }

}  // namespace ElementsTest
