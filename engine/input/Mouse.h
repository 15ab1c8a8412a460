#pragma once
// A mouse. Positions are window pixels with the origin at the bottom left and
// y up, the same as touches, so a drag upwards has a positive y.
#include "engine/input/InputDevice.h"

namespace Engine {

class Mouse : public InputDevice {
public:
    explicit Mouse(std::string name = "Mouse") : InputDevice(DeviceKind::Mouse, std::move(name)) {}

    ButtonControl leftButton, rightButton, middleButton;

    // Platform and test side. The delta is worked out from the previous
    // position; motion and scroll add up until the next frame.
    void MoveTo(Vector2 position);
    void AddScroll(Vector2 amount) { liveScroll_ += amount; }

    // This frame's state.
    Vector2 position() const { return position_; }
    Vector2 delta() const { return delta_; }
    Vector2 scroll() const { return scroll_; }
    ButtonControl* Button(int index);
    const ButtonControl* Button(int index) const;

    void Swap() override;
    void Reset() override;
    bool AnyButtonPressed() const override {
        return leftButton.isPressed() || rightButton.isPressed() || middleButton.isPressed();
    }

    static ControlReader ResolveControl(std::string_view control);

private:
    Vector2 livePosition_{0.f, 0.f};
    Vector2 liveDelta_{0.f, 0.f};
    Vector2 liveScroll_{0.f, 0.f};
    Vector2 position_{0.f, 0.f};
    Vector2 delta_{0.f, 0.f};
    Vector2 scroll_{0.f, 0.f};
};

}  // namespace Engine
