#pragma once
// A real "Gameplay" scene built from a small colour map, driven frame by frame
// at 1/60 s, with helpers that press and release directions the way the
// "Move" action does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/SceneHarness.h"
#include "content/Content.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/ExtendedTouch.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Touchscreen.h"
#include "engine/resources/Resources.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/avatar/BodyDestruction.h"
#include "game/avatar/CommandsManager.h"
#include "game/avatar/InputSystem.h"
#include "game/avatar/PlayerMovement.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/CanvasData.h"

namespace AvatarTest {

// Maps are rows of the shipped legend's sketch letters: '#' wall, '.' ground,
// 'S' start, 'E' end flag, 'w' wax piece (value 1), 'W' wax piece (value 2).
// The first text line is z = 0.
inline std::string ColourMap(const std::vector<std::string>& rows) { return SceneHarness::ColourMap(rows); }

inline const char* Key(char c) { return SceneHarness::MoveKey(c); }

inline Engine::Vector2 Dir(char c) {
    switch (c) {
        case 'U': return {0.f, 1.f};
        case 'D': return {0.f, -1.f};
        case 'L': return {-1.f, 0.f};
        case 'R': return {1.f, 0.f};
    }
    return {0.f, 0.f};
}

class Scene : public SceneHarness::Harness {
public:
    explicit Scene(const std::vector<std::string>& rows) : Scene(1, ColourMap(rows)) {}
    // A shipped level as it ships.
    explicit Scene(int level) : Scene(level, std::string()) {}

    Scene(int level, const std::string& map) {
        StartInput();
        OverrideMap(level, map);
        OpenLevel(level, GameManager::GAMEPLAY_NAME, 2);
    }
    ~Scene() { StopInput(); }

    Engine::Animator& Anim() const { return *Avatar().GetComponent<Engine::Animator>(); }
    int Remaining() const { return Body().RemainingParts(); }
    int History() const { return Ashgrove::Core::CommandsManager::GetCommandsEntered(); }

    // Keys W, S, A, D of the keyboard: they reach the "Move" action at the
    // input step of the next frame.
    void Press(char c) { keyboard->SetKey(Key(c), true); }
    void Release() {
        for (char c : {'U', 'D', 'L', 'R'}) keyboard->SetKey(Key(c), false);
    }

    // Holds a direction until its step has completed or been refused, then
    // lets go and waits for the avatar to stand.
    // Presses a direction and lets go the moment its step lands, as a player
    // would: the release reaches the action before the next physics step
    // could start another step.
    void Hold(char c) {
        Press(c);
        DropHold();
        holdMovement_ = &Movement();
        holdHandle_ = holdMovement_->MovementCompleted.AddListener([this] {
            Release();
            DropHold();
        });
    }
    void DropHold() {
        if (holdMovement_) holdMovement_->MovementCompleted.RemoveListener(holdHandle_);
        holdMovement_ = nullptr;
    }

    bool Step(char c) {
        Hold(c);
        Frames(1);
        bool ok = FramesUntil([&] { return !Input()._isHandlingCommand; });
        DropHold();
        Release();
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

    Engine::Ref<PlayerMovement> holdMovement_;
    int holdHandle_ = 0;
};

inline bool Near(const Engine::Vector3& a, const Engine::Vector3& b, float eps = 1e-4f) {
    return glm::length(a - b) < eps;
}

}  // namespace AvatarTest
