#pragma once
// A real "Gameplay" scene built from a small colour map, driven frame by frame
// at 1/60 s, with helpers that press and release directions the way the
// "Move" action does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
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

// Map cells: '#' wall, '.' ground, 'S' start, 'E' end flag, 'w' wax piece
// (value 1), 'W' wax piece (value 2). The first text line is z = 0.
inline std::string ColourMap(const std::vector<std::string>& rows) {
    std::string out;
    for (size_t z = 0; z < rows.size(); ++z) {
        for (size_t x = 0; x < rows[z].size(); ++x) {
            if (x) out += ",";
            switch (rows[z][x]) {
                case '#': out += "0.2509804-0.2509804-0.2509804"; break;
                case 'S': out += "0-1-0"; break;
                case 'E': out += "1-0-0"; break;
                case 'w': out += "1-1-0"; break;
                case 'W': out += "1-0.5019608-0"; break;
                default: out += "1-1-1"; break;
            }
        }
        if (z + 1 < rows.size()) out += "\n";
    }
    return out;
}

inline Engine::Vector2 Dir(char c) {
    switch (c) {
        case 'U': return {0.f, 1.f};
        case 'D': return {0.f, -1.f};
        case 'L': return {-1.f, 0.f};
        case 'R': return {1.f, 0.f};
    }
    return {0.f, 0.f};
}

class Scene {
public:
    explicit Scene(const std::vector<std::string>& rows) {
        Engine::Log::SetEchoToStderr(false);
        Engine::PlayerPrefs::ResetInMemory();
        Content::RegisterAll();
        Engine::Resources::ClearOverrides();
        Engine::Resources::OverrideText("1", ColourMap(rows));
        Content::CreatePersistentObjects(world);
        GameManager::Get->LoadLevelSettings(1);
        world.LoadSceneImmediate(GameManager::GAMEPLAY_NAME);
        Frames(2);
    }
    ~Scene() { Engine::Resources::ClearOverrides(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.f / 60.f);
    }
    // Runs frames until `done` holds; false when it never did within `limit`.
    template <typename F>
    bool FramesUntil(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.RunFrame(1.f / 60.f);
        }
        return done();
    }

    Engine::GameObject& Avatar() const { return *world.Find("Root/Environment/Pipkin"); }
    PlayerMovement& Movement() const { return *Avatar().GetComponent<PlayerMovement>(); }
    Ashgrove::Avatar::BodyDestruction& Body() const { return *Avatar().GetComponent<Ashgrove::Avatar::BodyDestruction>(); }
    Engine::Animator& Anim() const { return *Avatar().GetComponent<Engine::Animator>(); }
    Ashgrove::Core::InputSystem& Input() const {
        return *world.Find("Systems")->GetComponent<Ashgrove::Core::InputSystem>();
    }
    Engine::Vector3 Position() const { return Avatar().transform().position(); }
    int Remaining() const { return Body().RemainingParts(); }
    int History() const { return Ashgrove::Core::CommandsManager::GetCommandsEntered(); }

    // What a key of the "Move" action does: started, performed (which also
    // checks the input at once), then a check on every physics step.
    void Press(char c) {
        auto& in = Input();
        in.Move_started(Dir(c));
        in.Move_performed(Dir(c));
        in.CheckMoveInput(Dir(c));
    }
    void Release() { Input().Move_canceled({0.f, 0.f}); }

    // Holds a direction until its step has completed or been refused, then
    // lets go and waits for the avatar to stand.
    bool Step(char c) {
        Press(c);
        bool ok = FramesUntil([&] { return !Input()._isHandlingCommand; });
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

    Engine::LogCapture log;
    Engine::World world;
};

inline bool Near(const Engine::Vector3& a, const Engine::Vector3& b, float eps = 1e-4f) {
    return glm::length(a - b) < eps;
}

}  // namespace AvatarTest
