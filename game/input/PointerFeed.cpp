/*
 * Once installed, listens for input updates and rewrites the current event system's pointer record
 * from the mouse and touchscreen each time. Nothing is carried over between steps: every field is
 * set again and the touch list is rebuilt.
 */
#include "game/input/PointerFeed.h"

#include "engine/input/Devices.h"
#include "engine/input/InputRuntime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiScreen.h"

namespace PointerFeed {
namespace {

// Zero means not installed; Install and Uninstall both test it, so repeating either does nothing.
int g_listener = 0;

// The devices count y up from the bottom; the record counts it down from the top.
Engine::Vector2 ToRecord(Engine::Vector2 p) { return {p.x, Engine::UiScreen::Height() - p.y}; }

}  // namespace

void Fill(Engine::PointerInput& out) {
    using Engine::Devices;
    Engine::Mouse* mouse = Devices::mouse();
    out.mousePresent = mouse != nullptr;
    // In a window 1080 high, a device y of 1000 is recorded as 80. Without a mouse the position is
    // zero, so mousePresent tells the two cases apart.
    out.mousePosition = mouse ? ToRecord(mouse->position()) : Engine::Vector2(0.f);
    out.mouseButtons[0] = mouse && mouse->leftButton.isPressed();
    out.mouseButtons[1] = mouse && mouse->rightButton.isPressed();
    out.mouseButtons[2] = mouse && mouse->middleButton.isPressed();
    out.mouseScroll = mouse ? mouse->scroll() : Engine::Vector2(0.f);
    out.touches.clear();
    Engine::Touchscreen* ts = Devices::touchscreen();
    // The list is already cleared, so a missing touchscreen leaves no old touches behind.
    if (!ts) return;
    bool skipMouseTouch = mouse && Devices::mouseAsTouch();
    for (const Engine::Touch& t : ts->touches()) {
        if (skipMouseTouch && t.touchId == Devices::kMouseTouchId) continue;
        Engine::PointerInput::Touch rec;
        rec.id = t.touchId;
        rec.position = ToRecord(t.position);
        // Finished touches are still passed on, marked as ended, so the reader can see the
        // release.
        rec.ended = !t.isInProgress();
        out.touches.push_back(rec);
    }
}

void Install() {
    if (g_listener) return;
    g_listener = Engine::InputRuntime::updated().AddListener([] {
        // Looked up at each step, so a replaced event system is followed.
        if (Engine::EventSystem* es = Engine::EventSystem::current()) Fill(es->input);
    });
}

void Uninstall() {
    if (!g_listener) return;
    Engine::InputRuntime::updated().RemoveListener(g_listener);
    g_listener = 0;
}

}  // namespace PointerFeed
