/*
 * Steps a joystick's controls from frame to frame and turns control paths such as "hat/up" into
 * readers. Swap and Reset walk the same five members, so a control added to the class has to be
 * added to both, or it would not advance or come to rest. The readers hold no device: they are
 * handed one on each call and cast it unchecked, so it must be a Joystick.
 */
#include "engine/input/Joystick.h"

#include <charconv>
#include <string>

namespace Engine {

ButtonControl& Joystick::Button(size_t index) {
    // Index 5 on an empty list makes six buttons. Growing may move the vector's storage, so a
    // reference returned earlier must not be kept across a call with a higher index.
    if (buttons.size() <= index) buttons.resize(index + 1);
    return buttons[index];
}

void Joystick::Swap() {
    stick.Swap();
    trigger.Swap();
    hat.Swap();
    for (auto& b : buttons) b.Swap();
    for (auto& a : axes) a.Swap();
}

void Joystick::Reset() {
    stick.Reset();
    trigger.Reset();
    hat.Reset();
    for (auto& b : buttons) b.Reset();
    for (auto& a : axes) a.Reset();
}

bool Joystick::AnyButtonPressed() const {
    // The stick and the further axes do not count, so pushing the stick alone leaves this false.
    if (trigger.isPressed() || hat.anyPressed()) return true;
    for (auto& b : buttons)
        if (b.isPressed()) return true;
    return false;
}

ControlReader Joystick::ResolveControl(std::string_view control) {
    auto joy = [](const InputDevice& d) -> const Joystick& { return static_cast<const Joystick&>(d); };
    if (control == "stick") return [joy](const InputDevice& d) { return ControlValue::Vector(joy(d).stick.value()); };
    if (control == "stick/up") return [joy](const InputDevice& d) { return ControlValue::Scalar(joy(d).stick.up()); };
    if (control == "stick/down")
        return [joy](const InputDevice& d) { return ControlValue::Scalar(joy(d).stick.down()); };
    if (control == "stick/left")
        return [joy](const InputDevice& d) { return ControlValue::Scalar(joy(d).stick.left()); };
    if (control == "stick/right")
        return [joy](const InputDevice& d) { return ControlValue::Scalar(joy(d).stick.right()); };
    if (control == "stick/x") return [joy](const InputDevice& d) { return ControlValue::Scalar(joy(d).stick.value().x); };
    if (control == "stick/y") return [joy](const InputDevice& d) { return ControlValue::Scalar(joy(d).stick.value().y); };
    if (control == "trigger")
        return [joy](const InputDevice& d) { return ControlValue::Scalar(joy(d).trigger.value()); };
    if (control == "hat") return [joy](const InputDevice& d) { return ControlValue::Vector(joy(d).hat.value()); };
    if (control == "hat/up") return [joy](const InputDevice& d) { return ControlValue::Scalar(joy(d).hat.up.value()); };
    if (control == "hat/down")
        return [joy](const InputDevice& d) { return ControlValue::Scalar(joy(d).hat.down.value()); };
    if (control == "hat/left")
        return [joy](const InputDevice& d) { return ControlValue::Scalar(joy(d).hat.left.value()); };
    if (control == "hat/right")
        return [joy](const InputDevice& d) { return ControlValue::Scalar(joy(d).hat.right.value()); };
    if (control.rfind("button", 0) == 0) {
        std::string_view digits = control.substr(6);
        int number = 0;
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // "button12" gives number 12 and index 11. A missing number, an overflow, trailing text as
        // in "button2x" and anything below 1 give a null reader, which also keeps the subtraction
        // below from going negative.
        if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size() || number < 1) return nullptr;
        size_t index = static_cast<size_t>(number - 1);
        return [joy, index](const InputDevice& d) {
            auto& j = joy(d);
            // The list can grow after the path is resolved, so the size is tested at each read and
            // a button not there yet reads 0.
            return ControlValue::Scalar(index < j.buttons.size() ? j.buttons[index].value() : 0.f);
        };
    }
    return nullptr;
}

}  // namespace Engine
