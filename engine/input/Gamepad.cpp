/*
 * Maps control names to a gamepad's members and steps or scans those members together. Names
 * resolve to pointers to members, not to addresses in one pad, so a reader from ResolveControl can
 * be kept and applied to whichever gamepad it is handed later, while Button applies the same name
 * tables to this pad. The readers return the values of the current frame, which change only when
 * Swap runs or Reset clears them. They cast the device unchecked, so the caller must compare its
 * kind first.
 */
#include "engine/input/Gamepad.h"

#include <string>

namespace Engine {
namespace {

// Button controls by path name, with the usual aliases of the face buttons.
ButtonControl Gamepad::*ButtonMember(std::string_view name) {
    if (name == "buttonSouth" || name == "a" || name == "cross") return &Gamepad::buttonSouth;
    if (name == "buttonEast" || name == "b" || name == "circle") return &Gamepad::buttonEast;
    if (name == "buttonWest" || name == "x" || name == "square") return &Gamepad::buttonWest;
    if (name == "buttonNorth" || name == "y" || name == "triangle") return &Gamepad::buttonNorth;
    if (name == "start") return &Gamepad::startButton;
    if (name == "select") return &Gamepad::selectButton;
    if (name == "leftShoulder") return &Gamepad::leftShoulder;
    if (name == "rightShoulder") return &Gamepad::rightShoulder;
    if (name == "leftStickPress") return &Gamepad::leftStickButton;
    if (name == "rightStickPress") return &Gamepad::rightStickButton;
    return nullptr;
}

// Knows only the four directions. The d-pad's "x" and "y" are no buttons, so ResolveControl
// handles them itself.
ButtonControl DpadControl::*DpadMember(std::string_view name) {
    if (name == "up") return &DpadControl::up;
    if (name == "down") return &DpadControl::down;
    if (name == "left") return &DpadControl::left;
    if (name == "right") return &DpadControl::right;
    return nullptr;
}

// Captures only the member pointer, by value, so the reader does not depend on the path text or on
// a certain pad.
ControlReader StickReader(StickControl Gamepad::*stick, std::string_view part) {
    auto pad = [stick](const InputDevice& d) -> const StickControl& { return static_cast<const Gamepad&>(d).*stick; };
    if (part.empty()) return [pad](const InputDevice& d) { return ControlValue::Vector(pad(d).value()); };
    // The four directions are half-axes clamped to 0..1, while "x" and "y" below keep their sign.
    // A stick at x = -0.6 reads 0.6 for "left", 0 for "right" and -0.6 for "x".
    if (part == "up") return [pad](const InputDevice& d) { return ControlValue::Scalar(pad(d).up()); };
    if (part == "down") return [pad](const InputDevice& d) { return ControlValue::Scalar(pad(d).down()); };
    if (part == "left") return [pad](const InputDevice& d) { return ControlValue::Scalar(pad(d).left()); };
    if (part == "right") return [pad](const InputDevice& d) { return ControlValue::Scalar(pad(d).right()); };
    if (part == "x") return [pad](const InputDevice& d) { return ControlValue::Scalar(pad(d).value().x); };
    if (part == "y") return [pad](const InputDevice& d) { return ControlValue::Scalar(pad(d).value().y); };
    // A null reader is how an unknown part is reported; ResolvedControl::known() then reads false.
    return nullptr;
}

}  // namespace

// Returns a pointer into this pad, valid as long as the pad lives. It gives access to the live
// side too, so a caller can Set the button by name.
ButtonControl* Gamepad::Button(std::string_view name) {
    if (auto m = ButtonMember(name)) return &(this->*m);
    // The rfind from position 0 is a prefix test; 5 is the length of "dpad/".
    if (name.rfind("dpad/", 0) == 0)
        if (auto m = DpadMember(name.substr(5))) return &(dpad.*m);
    return nullptr;
}

// A button added to the class must join this list and the ones in Reset and AnyButtonPressed. Left
// out here, its Set would never reach the value that readers see.
void Gamepad::Swap() {
    for (auto m : {&Gamepad::buttonSouth, &Gamepad::buttonEast, &Gamepad::buttonWest, &Gamepad::buttonNorth,
                   &Gamepad::startButton, &Gamepad::selectButton, &Gamepad::leftShoulder, &Gamepad::rightShoulder,
                   &Gamepad::leftStickButton, &Gamepad::rightStickButton})
        (this->*m).Swap();
    leftTrigger.Swap();
    rightTrigger.Swap();
    dpad.Swap();
    leftStick.Swap();
    rightStick.Swap();
}

void Gamepad::Reset() {
    for (auto m : {&Gamepad::buttonSouth, &Gamepad::buttonEast, &Gamepad::buttonWest, &Gamepad::buttonNorth,
                   &Gamepad::startButton, &Gamepad::selectButton, &Gamepad::leftShoulder, &Gamepad::rightShoulder,
                   &Gamepad::leftStickButton, &Gamepad::rightStickButton})
        (this->*m).Reset();
    leftTrigger.Reset();
    rightTrigger.Reset();
    dpad.Reset();
    leftStick.Reset();
    rightStick.Reset();
}

// Triggers count from half way, as AxisControl defines pressed; pushing a stick does not count,
// but clicking it does.
bool Gamepad::AnyButtonPressed() const {
    for (auto m : {&Gamepad::buttonSouth, &Gamepad::buttonEast, &Gamepad::buttonWest, &Gamepad::buttonNorth,
                   &Gamepad::startButton, &Gamepad::selectButton, &Gamepad::leftShoulder, &Gamepad::rightShoulder,
                   &Gamepad::leftStickButton, &Gamepad::rightStickButton})
        if ((this->*m).isPressed()) return true;
    return dpad.anyPressed() || leftTrigger.isPressed() || rightTrigger.isPressed();
}

// Tries the plain buttons first, then the d-pad, the triggers and the sticks. A button reads as
// scalar 0 or 1, and an unknown name gives a null reader.
ControlReader Gamepad::ResolveControl(std::string_view control) {
    if (auto m = ButtonMember(control))
        return [m](const InputDevice& d) { return ControlValue::Scalar((static_cast<const Gamepad&>(d).*m).value()); };
    if (control == "dpad")
        return [](const InputDevice& d) { return ControlValue::Vector(static_cast<const Gamepad&>(d).dpad.value()); };
    if (control.rfind("dpad/", 0) == 0) {
        std::string_view part = control.substr(5);
        if (part == "x" || part == "y") {
            // Index into the d-pad's vector: with left held "x" reads 0 - 1 = -1, and with left
            // and right both held it reads 0.
            int axis = part == "x" ? 0 : 1;
            return [axis](const InputDevice& d) {
                return ControlValue::Scalar(static_cast<const Gamepad&>(d).dpad.value()[axis]);
            };
        }
        if (auto m = DpadMember(part))
            return [m](const InputDevice& d) {
                return ControlValue::Scalar((static_cast<const Gamepad&>(d).dpad.*m).value());
            };
        return nullptr;
    }
    if (control == "leftTrigger")
        return [](const InputDevice& d) { return ControlValue::Scalar(static_cast<const Gamepad&>(d).leftTrigger.value()); };
    if (control == "rightTrigger")
        return [](const InputDevice& d) { return ControlValue::Scalar(static_cast<const Gamepad&>(d).rightTrigger.value()); };
    for (auto [name, stick] : {std::pair{std::string_view("leftStick"), &Gamepad::leftStick},
                               std::pair{std::string_view("rightStick"), &Gamepad::rightStick}}) {
        if (control == name) return StickReader(stick, {});
        // Needs at least one character after the slash, so "leftStick/" is unknown and not taken
        // for the whole stick. For "leftStick/up" the name is 9 long, the slash is at index 9 and
        // the part from index 10 is "up".
        if (control.size() > name.size() + 1 && control.rfind(name, 0) == 0 && control[name.size()] == '/')
            return StickReader(stick, control.substr(name.size() + 1));
    }
    return nullptr;
}

}  // namespace Engine
