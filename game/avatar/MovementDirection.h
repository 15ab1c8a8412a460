#pragma once
// The four world directions a move can take. They are fixed board axes and do
// not turn with the avatar.
#include <cstdint>

#include "engine/core/Math.h"

enum class MovementDirection : int32_t {
    Forward = 0,   // +z
    Backward = 1,  // -z
    Left = 2,      // -x
    Right = 3,     // +x
};

inline Engine::Vector3 DirectionVector(MovementDirection dir) {
    switch (dir) {
        case MovementDirection::Forward: return {0.f, 0.f, 1.f};
        case MovementDirection::Backward: return {0.f, 0.f, -1.f};
        case MovementDirection::Left: return {-1.f, 0.f, 0.f};
        case MovementDirection::Right: return {1.f, 0.f, 0.f};
    }
    return {0.f, 0.f, 0.f};
}

const char* ToString(MovementDirection dir);
