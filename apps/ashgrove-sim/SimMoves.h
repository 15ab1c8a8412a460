#pragma once
// Plays a list of moves in a running "Gameplay" scene the way a player at the
// keyboard would: each direction is pressed and held until its step has
// completed or been refused, then let go, then the avatar is left to stand.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class World;
}

// "R R U L" or "RRUL": U, D, L, R (either case); anything else is an error.
std::optional<std::vector<char>> ParseMoves(const std::string& text, std::string& error);

// Runs the moves; returns one record per move.
nlohmann::json PlayMoves(Engine::World& world, const std::vector<char>& moves, float frameTime);
