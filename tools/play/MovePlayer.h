#pragma once
// Plays a list of moves in a running "Gameplay" scene the way a player at the
// keyboard would: each direction is tapped (pressed until the game takes it,
// then let go), the step is left to complete or be refused, then the avatar is
// left to stand and any key on its way reaches its lock.
// Used by headless runs and by the level checker.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class World;
}

struct MoveOutcome {
    char move = 'U';
    // "moved", "undone", "still" (refused or blocked), "unfinished" (the step
    // never ended), "no avatar".
    std::string result;
    double seconds = 0.0;  // game time the move took, standing still included
};

// "R R U L" or "RRUL": U, D, L, R (either case), spaces, commas and tabs;
// anything else is an error.
std::optional<std::vector<char>> ParseMoves(const std::string& text, std::string& error);

// Runs the moves; `afterEach` sees the world once each move has settled.
std::vector<MoveOutcome> PlayMoves(Engine::World& world, const std::vector<char>& moves, float frameTime,
                                   const std::function<void(const MoveOutcome&)>& afterEach = {});
