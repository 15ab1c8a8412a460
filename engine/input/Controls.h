#pragma once
// The smallest pieces of a device: buttons, axes and sticks. Each keeps the
// value the platform last wrote ("live") apart from the value of this frame
// and of the frame before, which only change when the devices take their
// events at the input step of the frame. A press and release that both land
// between two frames still shows as held for one frame, so a quick tap is
// never lost.
#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

// What a control reads as: a scalar (x) or a 2D vector.
struct ControlValue {
    Vector2 value{0.f, 0.f};
    bool isVector = false;

    static ControlValue Scalar(float v) { return {{v, 0.f}, false}; }
    static ControlValue Vector(Vector2 v) { return {v, true}; }

    float magnitude() const { return isVector ? glm::length(value) : std::fabs(value.x); }
    bool isZero() const { return value.x == 0.f && value.y == 0.f; }
};

class ButtonControl {
public:
    // Platform side: the button went down or up.
    void Set(bool down) {
        live_ = down;
        if (down) latched_ = true;
    }
    bool live() const { return live_; }

    bool isPressed() const { return current_; }
    bool wasPressedThisFrame() const { return current_ && !previous_; }
    bool wasReleasedThisFrame() const { return !current_ && previous_; }
    float value() const { return current_ ? 1.f : 0.f; }

    void Swap() {
        previous_ = current_;
        current_ = live_ || latched_;
        latched_ = false;
    }
    void Reset() { live_ = latched_ = current_ = previous_ = false; }

private:
    bool live_ = false;
    bool latched_ = false;
    bool current_ = false;
    bool previous_ = false;
};

// An analog value such as a trigger (0..1) or one accumulated per frame (a
// delta or scroll, then see Accumulate).
class AxisControl {
public:
    void Set(float v) { live_ = v; }
    float live() const { return live_; }
    float value() const { return current_; }
    float previousValue() const { return previous_; }
    // A trigger counts as pressed from half way.
    bool isPressed() const { return current_ >= 0.5f; }
    bool wasPressedThisFrame() const { return current_ >= 0.5f && previous_ < 0.5f; }

    void Swap() {
        previous_ = current_;
        current_ = live_;
    }
    void Reset() { live_ = current_ = previous_ = 0.f; }

private:
    float live_ = 0.f;
    float current_ = 0.f;
    float previous_ = 0.f;
};

// A 2D stick; y is up. Its four half-axes read 0 at rest and up to 1 when
// pushed fully that way.
class StickControl {
public:
    void Set(Vector2 v) { live_ = v; }
    void SetX(float x) { live_.x = x; }
    void SetY(float y) { live_.y = y; }
    Vector2 live() const { return live_; }
    Vector2 value() const { return current_; }
    Vector2 previousValue() const { return previous_; }

    float up() const { return HalfAxis(current_.y); }
    float down() const { return HalfAxis(-current_.y); }
    float left() const { return HalfAxis(-current_.x); }
    float right() const { return HalfAxis(current_.x); }

    void Swap() {
        previous_ = current_;
        current_ = live_;
    }
    void Reset() { live_ = current_ = previous_ = Vector2(0.f); }

    static float HalfAxis(float v) { return v <= 0.f ? 0.f : (v >= 1.f ? 1.f : v); }

private:
    Vector2 live_{0.f, 0.f};
    Vector2 current_{0.f, 0.f};
    Vector2 previous_{0.f, 0.f};
};

// Four buttons that also read as one vector (right - left, up - down).
struct DpadControl {
    ButtonControl up, down, left, right;

    Vector2 value() const { return {right.value() - left.value(), up.value() - down.value()}; }
    void Swap() {
        up.Swap();
        down.Swap();
        left.Swap();
        right.Swap();
    }
    void Reset() {
        up.Reset();
        down.Reset();
        left.Reset();
        right.Reset();
    }
    bool anyPressed() const { return up.isPressed() || down.isPressed() || left.isPressed() || right.isPressed(); }
};

}  // namespace Engine
