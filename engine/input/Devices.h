#pragma once
// The registry of connected devices. The platform adds and removes devices as
// they connect; tests add the ones they drive. The registry owns them. A
// device is the current one of its kind when it is the one added last (or
// made current since).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Joystick.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

namespace Engine {

class Devices {
public:
    static Keyboard& AddKeyboard(std::string name = "Keyboard");
    static Mouse& AddMouse(std::string name = "Mouse");
    static Touchscreen& AddTouchscreen(std::string name = "Touchscreen");
    static Gamepad& AddGamepad(std::string name = "Gamepad");
    static Joystick& AddJoystick(std::string name = "Joystick");
    static void Remove(int deviceId);
    static void MakeCurrent(int deviceId);

    static InputDevice* Find(int deviceId);
    // In the order added. Do not add or remove devices while walking it.
    static const std::vector<InputDevice*>& all();

    // The current device of each kind, or null.
    static Keyboard* keyboard();
    static Mouse* mouse();
    static Touchscreen* touchscreen();
    static Gamepad* gamepad();
    static Joystick* joystick();
    static std::vector<Gamepad*> gamepads();

    // Names of the connected gamepads and joysticks by slot. A device that
    // goes away leaves an empty name in its slot; the next one to connect
    // takes the first empty slot.
    static std::vector<std::string> joystickNames();

    // On desktop a drag with the left mouse button acts as touch 0: it
    // begins when the button goes down, moves with the mouse and ends when
    // the button comes up. A touchscreen is added for it when there is none.
    static void SetMouseAsTouch(bool on);
    static bool mouseAsTouch();
    static constexpr int kMouseTouchId = 0;

    // Raised after a device is added (true) or before it is removed (false).
    static Event<InputDevice&, bool>& deviceChange();

    // The input step: every device takes what arrived since the last frame.
    static void SwapAll();

    // Removes every device and switches the mouse touch off (tests).
    static void Reset();

private:
    static InputDevice& Register(std::unique_ptr<InputDevice> device);
};

}  // namespace Engine
