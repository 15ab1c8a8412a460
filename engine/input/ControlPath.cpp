/*
 * Turns a textual control path such as "<Gamepad>/leftStick" into a device kind and a function
 * that reads the control, and answers which groups a binding belongs to. The layout in angle
 * brackets picks the device class, and that class resolves the remainder of the path.
 */
#include "engine/input/ControlPath.h"

#include <algorithm>
#include <cctype>

#include "engine/input/Gamepad.h"
#include "engine/input/InputBinding.h"
#include "engine/input/Joystick.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

namespace Engine {
namespace {

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts matter too: std::tolower is undefined for negative char values.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// The brackets are optional and case is ignored, so "<Mouse>" and "mouse" give the same kind.
std::optional<DeviceKind> ParseLayout(std::string_view layout) {
    if (layout.size() >= 2 && layout.front() == '<' && layout.back() == '>') layout = layout.substr(1, layout.size() - 2);
    for (DeviceKind k : {DeviceKind::Keyboard, DeviceKind::Mouse, DeviceKind::Touchscreen, DeviceKind::Gamepad,
                         DeviceKind::Joystick})
        if (SameText(layout, LayoutName(k))) return k;
    return std::nullopt;
}

std::vector<std::string> SplitGroups(std::string_view groups) {
    std::vector<std::string> out;
    // Returning false for each group keeps AnyGroup going to the end, so the search doubles as a
    // walk.
    AnyGroup(groups, [&](std::string_view g) {
        out.emplace_back(g);
        return false;
    });
    return out;
}

std::vector<std::string> InputBinding::groupList() const { return SplitGroups(groups); }

bool InputBinding::HasGroup(std::string_view group) const {
    return AnyGroup(groups, [&](std::string_view g) { return SameText(g, group); });
}

// A path that cannot be resolved still comes back with its text in path, but without a kind or
// reader.
ResolvedControl ResolveControlPath(std::string_view path) {
    ResolvedControl out;
    out.path = std::string(path);
    if (path.empty() || path.front() != '<') return out;
    size_t close = path.find('>');
    if (close == std::string_view::npos || close + 1 >= path.size() || path[close + 1] != '/') return out;
    auto kind = ParseLayout(path.substr(0, close + 1));
    if (!kind) return out;
    // In "<Gamepad>/leftStick" the bracket closes at index 8 and the slash is at 9, so the control
    // name starts at 10.
    std::string_view control = path.substr(close + 2);
    ControlReader reader;
    switch (*kind) {
        case DeviceKind::Keyboard: reader = Keyboard::ResolveControl(control); break;
        case DeviceKind::Mouse: reader = Mouse::ResolveControl(control); break;
        case DeviceKind::Touchscreen: reader = Touchscreen::ResolveControl(control); break;
        case DeviceKind::Gamepad: reader = Gamepad::ResolveControl(control); break;
        case DeviceKind::Joystick: reader = Joystick::ResolveControl(control); break;
    }
    if (!reader) return out;
    // Set only once a reader exists, so a known device with an unknown control does not pass for
    // resolved.
    out.kind = kind;
    out.read = std::move(reader);
    return out;
}

}  // namespace Engine
