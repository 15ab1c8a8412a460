#pragma once
// A gamepad with the common layout: four face buttons named by compass
// (south is the lower one), start and select, shoulders, triggers, a d-pad and
// two sticks with y up. The platform applies the stick dead zone.
#include "engine/input/InputDevice.h"

namespace Engine {

class Gamepad : public InputDevice {
public:
    explicit Gamepad(std::string name = "Gamepad") : InputDevice(DeviceKind::Gamepad, std::move(name)) {}

    ButtonControl buttonSouth, buttonEast, buttonWest, buttonNorth;
    ButtonControl startButton, selectButton;
    ButtonControl leftShoulder, rightShoulder;
    ButtonControl leftStickButton, rightStickButton;
    AxisControl leftTrigger, rightTrigger;
    DpadControl dpad;
    StickControl leftStick, rightStick;

    // Null for a name that is no button ("buttonSouth", "start", "dpad/up", ...).
    ButtonControl* Button(std::string_view name);

    void Swap() override;
    void Reset() override;
    bool AnyButtonPressed() const override;

    static ControlReader ResolveControl(std::string_view control);
};

}  // namespace Engine
