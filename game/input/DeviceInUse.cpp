/*
 * Remembers the kind of device last seen in use, in state shared by the whole program. The devices
 * are looked at when someone asks, at most once per frame, so input in a frame without a question
 * goes unnoticed.
 */
#include "game/input/DeviceInUse.h"

#include <glm/geometric.hpp>
#include <optional>

#include "engine/core/World.h"
#include "engine/input/Devices.h"

namespace Ashgrove::Input {

namespace {

std::optional<DeviceKind> g_lastUsed;
// No frame has the number -1, so the first call after start or reset does look.
long long g_lastFrame = -1;

bool PadInUse(const Engine::Gamepad& pad) {
    // The stick must be pushed past half way: (0.3, 0.3) has length 0.42 and does not count, (0.4,
    // 0.4) has 0.57 and does.
    return pad.AnyButtonPressed() || glm::length(pad.leftStick.value()) > 0.5f ||
           glm::length(pad.rightStick.value()) > 0.5f;
}

DeviceKind Guess() {
    if (!Engine::Devices::gamepads().empty()) return DeviceKind::Pad;
    if (Engine::Devices::keyboard()) return DeviceKind::Keys;
    return Engine::Devices::touchscreen() ? DeviceKind::Touch : DeviceKind::Keys;
}

}  // namespace

DeviceKind CurrentDeviceKind() {
    const long long frame = static_cast<long long>(Engine::Time::frameCount());
    if (frame != g_lastFrame) {
        g_lastFrame = frame;
        // Later checks overwrite earlier ones: with several devices active in one frame, keys win
        // over pad and pad over touch.
        if (auto* touch = Engine::Devices::touchscreen(); touch && touch->anyTouchInProgress())
            g_lastUsed = DeviceKind::Touch;
        for (Engine::Gamepad* pad : Engine::Devices::gamepads())
            if (pad && PadInUse(*pad)) g_lastUsed = DeviceKind::Pad;
        if (auto* keys = Engine::Devices::keyboard(); keys && keys->anyKeyPressed()) g_lastUsed = DeviceKind::Keys;
    }
    // The guess is not stored, so it follows devices being connected until one is used.
    return g_lastUsed ? *g_lastUsed : Guess();
}

void ResetDeviceInUse() {
    g_lastUsed.reset();
    g_lastFrame = -1;
}

}  // namespace Ashgrove::Input
