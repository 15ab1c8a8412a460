#pragma once
// The rules' state of the level being played in a world, read from its
// components: what the hint button or a saved game needs to ask the solver
// about the position on screen, without replaying anything.
//
//   std::optional<Board> board = BoardForScene(world);          // once per level
//   std::optional<State> now = StateFromScene(*board, world);   // between two steps
//   Hint hint = NextInput(*board, *now);
#include <optional>
#include <string>

#include "game/rules/Board.h"
#include "game/rules/State.h"

namespace Engine {
class World;
}

namespace Ashgrove::Rules {

// The board of the level the world's map generator built, read again from
// the level's colour map (a map overridden for a test or a tool included).
// Nullopt, with the reason in `error`, without a map generator or its map.
std::optional<Board> BoardForScene(Engine::World& world, std::string* error = nullptr);

// Nullopt when the world has no avatar, or a history longer than a state
// holds. Read between steps: while a step runs the child is between tiles
// and the nearest tile is taken; a key still flying counts as placed. After a
// win the parts are the scene's, which the win has begun to rebuild.
std::optional<State> StateFromScene(const Board& board, Engine::World& world);

}  // namespace Ashgrove::Rules
