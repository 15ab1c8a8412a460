#pragma once
// A generic joystick that is not a gamepad: a main stick (y up), a trigger,
// numbered buttons, a hat and any further axes.
#include <vector>

#include "engine/input/InputDevice.h"

namespace Engine {

class Joystick : public InputDevice {
public:
    explicit Joystick(std::string name = "Joystick") : InputDevice(DeviceKind::Joystick, std::move(name)) {}

    StickControl stick;
    ButtonControl trigger;  // also button 1 of the binding paths
    DpadControl hat;
    // buttons[0] is the trigger's own button as well; paths count from 1
    // ("button2" is buttons[1]).
    std::vector<ButtonControl> buttons;
    std::vector<AxisControl> axes;  // beyond the stick's two

    // Grows the button list as needed.
    ButtonControl& Button(size_t index);

    void Swap() override;
    void Reset() override;
    bool AnyButtonPressed() const override;

    static ControlReader ResolveControl(std::string_view control);
};

}  // namespace Engine
