#pragma once
// Timed device events for headless runs, one per line:
//
//   # a comment; blank lines are skipped
//   0.0   key down d          keyboard key by binding name (w, a, s, d, upArrow, space, escape ...)
//   1.2   key up d
//   0.5   pad button buttonSouth down    gamepad button (buttonSouth, start, dpad/up ...), down or up
//   0.5   pad stick left 0.0 1.0         gamepad stick (left or right) to x y, each -1..1
//   0.5   joy stick 1.0 0.0              joystick stick to x y
//   2.0   touch begin 0 400 300          finger id at pixel x y (origin lower left, y up)
//   2.1   touch move 0 480 300
//   2.2   touch end 0 [x y]
//   2.2   touch cancel 0
//
// Times are real seconds (frames run × frame time, whatever the game's time
// scale) from the start of the script, in any order, from 0 to a day; an
// event takes effect at the input step of the first frame that starts at or
// after its time. A script that pauses the game still runs to its end.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SimEvent {
    double time = 0.0;
    enum class Kind { KeyDown, KeyUp, PadButton, PadStick, JoyStick, TouchBegin, TouchMove, TouchEnd, TouchCancel } kind;
    std::string name;  // key, button or stick
    bool down = false;
    int id = 0;
    Engine::Vector2 value{0.f};
    bool hasValue = false;
    int line = 0;
};

inline constexpr double kMaxScriptSeconds = 86400.0;

// The events in time order (stable for equal times); nothing and an error
// naming the line for a bad line.
std::optional<std::vector<SimEvent>> ParseScript(const std::string& text, std::string& error);

// Hands one event to the devices, creating the device on first use.
void ApplyEvent(const SimEvent& e);
