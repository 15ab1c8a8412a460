#include "tools/play/MovePlayer.h"

#include <cctype>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/Keyboard.h"
#include "game/avatar/CommandsManager.h"
#include "game/avatar/InputSystem.h"
#include "game/avatar/PlayerMovement.h"
#include "game/elements/Key.h"

namespace {

const char* KeyOf(char c) {
    switch (c) {
        case 'U': return "w";
        case 'D': return "s";
        case 'L': return "a";
        case 'R': return "d";
    }
    return "space";
}

// Frames until `done` holds, at most `limitSeconds` of them.
template <typename F>
bool RunUntil(Engine::World& world, float frameTime, float limitSeconds, F done) {
    long limit = static_cast<long>(limitSeconds / frameTime) + 1;
    for (long i = 0; i < limit; ++i) {
        if (done()) return true;
        world.RunFrame(frameTime);
    }
    return done();
}

}  // namespace

std::optional<std::vector<char>> ParseMoves(const std::string& text, std::string& error) {
    std::vector<char> moves;
    for (char c : text) {
        if (c == ' ' || c == ',' || c == '\t') continue;
        char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (u != 'U' && u != 'D' && u != 'L' && u != 'R') {
            error = std::string("moves are U, D, L and R, not \"") + c + "\"";
            return std::nullopt;
        }
        moves.push_back(u);
    }
    return moves;
}

std::vector<MoveOutcome> PlayMoves(Engine::World& world, const std::vector<char>& moves, float frameTime,
                                   const std::function<void(const MoveOutcome&)>& afterEach) {
    std::vector<MoveOutcome> out;
    Engine::Keyboard* keyboard = Engine::Devices::keyboard();
    if (!keyboard) keyboard = &Engine::Devices::AddKeyboard();
    for (char m : moves) {
        MoveOutcome outcome;
        outcome.move = m;
        Engine::GameObject* systems = world.Find("Systems");
        auto* input = systems ? systems->GetComponent<Ashgrove::Core::InputSystem>() : nullptr;
        PlayerMovement* movement = input ? input->playerMovement.get() : nullptr;
        if (!input || !movement) {
            outcome.result = "no avatar";
            out.push_back(outcome);
            if (afterEach) afterEach(outcome);
            continue;
        }
        const int before = Ashgrove::Core::CommandsManager::GetCommandsEntered();
        const double startTime = world.time().time;
        // A tap: the key goes down and comes up again as soon as the game has
        // taken the press (a step, an undo or a refusal), so one move is one
        // step at any frame rate. Held until the step lands, a key seen once a
        // frame would still be down for the next physics step of a long frame
        // and start a second step.
        const char* key = KeyOf(m);
        bool taken = false;
        keyboard->SetKey(key, true);
        int handle = input->OnMove.AddListener([&taken](Engine::Vector2) { taken = true; });
        RunUntil(world, frameTime, 1.f, [&] { return taken; });
        input->OnMove.RemoveListener(handle);
        keyboard->SetKey(key, false);
        world.RunFrame(frameTime);
        bool finished = RunUntil(world, frameTime, 10.f, [&] { return !input->_isHandlingCommand; });
        auto* animator = movement->GetComponent<Engine::Animator>();
        RunUntil(world, frameTime, 3.f, [&] {
            return !movement->IsStepRunning() && !movement->IsWalking() &&
                   (!animator || animator->GetInteger("State") != 1);
        });
        // A finished step snaps the avatar onto its tile at the next physics
        // step, which a short frame may not have reached yet.
        const auto settledAt = world.time().fixedStepCount;
        RunUntil(world, frameTime, 1.f, [&] { return world.time().fixedStepCount > settledAt; });
        // A key on its way to its lock opens the door only when it arrives; a
        // player waits for it before walking on.
        // The keys are gathered once: the wait looks at them every frame.
        std::vector<Engine::Ref<Key>> keys;
        for (Key* k : world.FindObjectsOfType<Key>()) keys.emplace_back(k);
        RunUntil(world, frameTime, 10.f, [&] {
            for (const Engine::Ref<Key>& k : keys)
                if (k && k->IsFlying() && k->gameObject().activeInHierarchy()) return false;
            return true;
        });
        const int after = Ashgrove::Core::CommandsManager::GetCommandsEntered();
        outcome.result = !finished ? "unfinished" : after > before ? "moved" : after < before ? "undone" : "still";
        outcome.seconds = world.time().time - startTime;
        out.push_back(outcome);
        if (afterEach) afterEach(outcome);
    }
    return out;
}
