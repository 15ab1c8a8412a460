#pragma once
// The base of every input device: a kind, a display name and an id that is
// never reused, so a record that names a device by id cannot reach a device
// that replaced it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/input/Controls.h"

namespace Engine {

enum class DeviceKind { Keyboard, Mouse, Touchscreen, Gamepad, Joystick };

// The layout name used in binding paths: "Keyboard", "Gamepad", ...
std::string_view LayoutName(DeviceKind kind);

class InputDevice {
public:
    InputDevice(DeviceKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
    virtual ~InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    DeviceKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    int deviceId() const { return deviceId_; }

    // The input step of the frame: this frame's state becomes last frame's
    // and what the platform wrote since becomes this frame's.
    virtual void Swap() = 0;
    // Everything back to rest, as when a device is unplugged.
    virtual void Reset() = 0;
    // Any button of the device held this frame.
    virtual bool AnyButtonPressed() const = 0;

private:
    friend class Devices;
    DeviceKind kind_;
    std::string name_;
    int deviceId_ = 0;
};

// Reads one control of a device of the right kind.
using ControlReader = std::function<ControlValue(const InputDevice&)>;

}  // namespace Engine
