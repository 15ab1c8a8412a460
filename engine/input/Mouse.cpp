/*
 * Collects pointer motion and scroll in live fields as they arrive and hands them over once per
 * frame. MoveTo and AddScroll write only the live side; Swap copies it to the fields that the
 * getters and path readers use, so a move is not visible before the next Swap. The readers cast
 * the device they are given without a check, so it must be a Mouse.
 */
#include "engine/input/Mouse.h"

#include <string>

namespace Engine {

void Mouse::MoveTo(Vector2 position) {
    // Steps add up: from (0,0) to (10,5) and on to (4,5) leaves a live delta of (4,5). The
    // subtraction has to come before livePosition_ is overwritten, or each step would be zero.
    liveDelta_ += position - livePosition_;
    livePosition_ = position;
}

ButtonControl* Mouse::Button(int index) {
    switch (index) {
        case 0: return &leftButton;
        case 1: return &rightButton;
        case 2: return &middleButton;
        default: return nullptr;
    }
}

const ButtonControl* Mouse::Button(int index) const { return const_cast<Mouse*>(this)->Button(index); }

void Mouse::Swap() {
    leftButton.Swap();
    rightButton.Swap();
    middleButton.Swap();
    position_ = livePosition_;
    delta_ = liveDelta_;
    scroll_ = liveScroll_;
    // Only the motion and scroll totals restart. The live position stays, so a frame without input
    // keeps its position and reads zero delta and scroll.
    liveDelta_ = Vector2(0.f);
    liveScroll_ = Vector2(0.f);
}

void Mouse::Reset() {
    leftButton.Reset();
    rightButton.Reset();
    middleButton.Reset();
    // Both positions are kept, so the next MoveTo measures from the last known spot rather than
    // from the origin.
    liveDelta_ = liveScroll_ = delta_ = scroll_ = Vector2(0.f);
}

ControlReader Mouse::ResolveControl(std::string_view control) {
    auto mouse = [](const InputDevice& d) -> const Mouse& { return static_cast<const Mouse&>(d); };
    std::string c(control);
    if (c == "leftButton" || c == "press")
        return [mouse](const InputDevice& d) { return ControlValue::Scalar(mouse(d).leftButton.value()); };
    if (c == "rightButton")
        return [mouse](const InputDevice& d) { return ControlValue::Scalar(mouse(d).rightButton.value()); };
    if (c == "middleButton")
        return [mouse](const InputDevice& d) { return ControlValue::Scalar(mouse(d).middleButton.value()); };
    if (c == "position") return [mouse](const InputDevice& d) { return ControlValue::Vector(mouse(d).position()); };
    if (c == "position/x") return [mouse](const InputDevice& d) { return ControlValue::Scalar(mouse(d).position().x); };
    if (c == "position/y") return [mouse](const InputDevice& d) { return ControlValue::Scalar(mouse(d).position().y); };
    if (c == "delta") return [mouse](const InputDevice& d) { return ControlValue::Vector(mouse(d).delta()); };
    if (c == "delta/x") return [mouse](const InputDevice& d) { return ControlValue::Scalar(mouse(d).delta().x); };
    if (c == "delta/y") return [mouse](const InputDevice& d) { return ControlValue::Scalar(mouse(d).delta().y); };
    if (c == "scroll") return [mouse](const InputDevice& d) { return ControlValue::Vector(mouse(d).scroll()); };
    if (c == "scroll/x") return [mouse](const InputDevice& d) { return ControlValue::Scalar(mouse(d).scroll().x); };
    if (c == "scroll/y") return [mouse](const InputDevice& d) { return ControlValue::Scalar(mouse(d).scroll().y); };
    return nullptr;
}

}  // namespace Engine
