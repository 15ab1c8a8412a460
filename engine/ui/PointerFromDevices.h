#pragma once
// Fills the event system's pointer record from the engine's input devices:
// the current mouse and the current touchscreen. Hook it up once with
//   Engine::EventSystem::SetPointerSource(Engine::FillPointerInputFromDevices);
// Header only, so the widget library itself does not depend on the devices.
#include "engine/input/Devices.h"
#include "engine/ui/PointerInput.h"

namespace Engine {

inline void FillPointerInputFromDevices(PointerInput& out) {
    out.mousePresent = false;
    out.mouseScroll = Vector2(0.f);
    for (bool& b : out.mouseButtons) b = false;
    out.touches.clear();
    const Mouse* mouse = Devices::mouse();
    if (mouse) {
        out.mousePresent = true;
        out.mousePosition = mouse->position();
        out.mouseButtons[0] = mouse->leftButton.isPressed();
        out.mouseButtons[1] = mouse->rightButton.isPressed();
        out.mouseButtons[2] = mouse->middleButton.isPressed();
        out.mouseScroll = mouse->scroll();
    }
    if (const Touchscreen* ts = Devices::touchscreen()) {
        for (const Touch& t : ts->touches()) {
            // The mouse standing in for a finger is already the mouse pointer;
            // reading it twice would press every button twice.
            if (mouse && Devices::mouseAsTouch() && t.touchId == Devices::kMouseTouchId) continue;
            if (t.phase == TouchPhase::None) continue;
            out.touches.push_back({t.touchId, t.position, !t.isInProgress()});
        }
    }
}

}  // namespace Engine
