#pragma once
// The scene's move directions as the rules name them: forward (+z) is up.
#include <vector>

#include "game/avatar/MovementDirection.h"
#include "game/rules/Direction.h"

namespace Ashgrove::Rules {

inline Direction FromMovement(MovementDirection d) {
    switch (d) {
        case MovementDirection::Forward: return Direction::Up;
        case MovementDirection::Backward: return Direction::Down;
        case MovementDirection::Left: return Direction::Left;
        case MovementDirection::Right: return Direction::Right;
    }
    return Direction::Up;
}

// A log of the scene's inputs as the rules' inputs, in order.
inline std::vector<Direction> FromMovements(const std::vector<MovementDirection>& moves) {
    std::vector<Direction> out;
    out.reserve(moves.size());
    for (MovementDirection m : moves) out.push_back(FromMovement(m));
    return out;
}

}  // namespace Ashgrove::Rules
