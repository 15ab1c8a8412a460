#pragma once
// The value of the avatar animator's integer parameter "State".
#include <cstdint>

enum class AnimationState : int32_t {
    IDLE = 0,
    WALKING = 1,
    CELEBRATING = 2,
    FALL_SLEEP = 3,
    SLIP_OFF = 4,
    GAME_OVER = 5,
};

const char* ToString(AnimationState state);
