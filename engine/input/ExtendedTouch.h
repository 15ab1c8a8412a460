#pragma once
// Extended touch tracking: touches with their phases, deltas and start
// positions, read through one switch that every user turns on and off for
// itself (it stays on while anyone still wants it). While it is off no
// touches are reported here.
#include <vector>

#include "engine/input/Touchscreen.h"

namespace Engine {

class ExtendedTouch {
public:
    static void Enable();
    static void Disable();
    static bool enabled();
    // The current touchscreen's touches of this frame, oldest first.
    static const std::vector<Touch>& activeTouches();
    // Forgets every user (tests).
    static void Reset();
};

}  // namespace Engine
