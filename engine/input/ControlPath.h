#pragma once
// Binding paths ("<Keyboard>/w", "<Gamepad>/dpad/up",
// "<Touchscreen>/primaryTouch/position") turned into readers of a device
// control. A path that names no known control is kept and reads zero.
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputDevice.h"

namespace Engine {

struct ResolvedControl {
    std::string path;
    std::optional<DeviceKind> kind;  // none for an empty or unknown path
    ControlReader read;              // null for an empty or unknown path

    bool known() const { return static_cast<bool>(read); }
};

ResolvedControl ResolveControlPath(std::string_view path);

// "<Keyboard>" -> Keyboard; none for other layouts.
std::optional<DeviceKind> ParseLayout(std::string_view layout);

}  // namespace Engine
