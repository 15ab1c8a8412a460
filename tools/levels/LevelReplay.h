#pragma once
// Plays a route through a level in the real "Gameplay" scene, headless, and
// says whether it wins: the proof that a level can be won within its wax.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tools/play/MovePlayer.h"

struct ReplayResult {
    std::string error;  // set when the level could not be started
    bool won = false;
    int stars = 0;
    // The parts left when the route ends; for a win, when the step onto the
    // flag ends, before the finish rebuilds the body.
    int remainingParts = -1;
    int totalParts = -1;
    // The inputs up to the one that reached the flag; inputs after the win
    // are not played. -1 without a win.
    int winningMoves = -1;
    Engine::Vector3 position{0.f};
    std::vector<MoveOutcome> moves;
};

// `mapText` replaces the level's shipped colour map. Stored settings are kept
// in memory only, so a replay never touches a player's progress.
ReplayResult ReplayRoute(int levelNumber, const std::vector<char>& moves,
                         const std::optional<std::string>& mapText = std::nullopt, float frameTime = 1.f / 60.f);

// The authored winning routes of the shipped levels, from Assets/Data/solutions.json.
std::optional<std::string> ShippedRoute(int levelNumber);
