#pragma once
// Simple device queries beside the action sets: keys by name, "any key",
// the raw named axes "Horizontal" and "Vertical", the mouse buttons, touches
// and the names of connected joysticks. They read this frame's device state.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Touchscreen.h"

namespace Engine {

class Input {
public:
    // Key names as in binding paths ("escape", "w", "upArrow") or the older
    // ones ("return", "up"). An unknown name reads false.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    // Any key, mouse button, gamepad or joystick button held. A touch counts
    // as the first mouse button.
    static bool anyKey();
    static bool anyKeyDown();

    // 0 left, 1 right, 2 middle; a touch counts as button 0.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    // "Horizontal": a/d, the left and right arrows, the gamepad left stick x,
    // the d-pad and the joystick stick x; "Vertical" likewise with w/s, up/down
    // and y. Keys read -1, 0 or 1; the strongest input wins. Another name
    // reads 0 with a warning.
    static float GetAxisRaw(std::string_view axis);

    // The current touchscreen's touches of this frame (ended ones included
    // in the frame they end).
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static std::vector<std::string> GetJoystickNames();
};

}  // namespace Engine
