/*
 * Answers polling questions from the devices in the registry, keeping no input state of its own.
 * Key and mouse queries look at the current device of their kind, while the axes and the any-key
 * queries also reach gamepads and joysticks that are not current. Three small helpers let a touch
 * stand in for the left mouse button. Buttons and axes read what the last input step fixed, so
 * asking twice in a frame does not use up a press.
 */
#include "engine/input/Input.h"

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/input/Devices.h"

namespace Engine {
namespace {

bool AnyTouch() {
    Touchscreen* ts = Devices::touchscreen();
    return ts && ts->anyTouchInProgress();
}

bool TouchBegan() {
    Touchscreen* ts = Devices::touchscreen();
    if (!ts) return false;
    for (auto& t : ts->touches())
        if (t.phase == TouchPhase::Began) return true;
    return false;
}

// Reports the end only when no touch is left in progress, as the left button stays down until the
// last finger lifts. With one touch ended and another still moving it is false; once the remaining
// one ends it is true. An empty list gives false.
bool TouchEnded() {
    Touchscreen* ts = Devices::touchscreen();
    if (!ts) return false;
    bool ended = false;
    for (auto& t : ts->touches()) {
        if (t.isInProgress()) return false;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) ended = true;
    }
    return ended;
}

// Compares sizes but keeps the sign: 0.4 and -0.7 give -0.7. On a tie the first argument stays, so
// 1 and -1 give 1.
float Strongest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

// A missing keyboard and an unknown name both end as a null key and read false.
bool Input::GetKey(std::string_view name) {
    Keyboard* k = Devices::keyboard();
    const ButtonControl* key = k ? k->Key(name) : nullptr;
    return key && key->isPressed();
}

bool Input::GetKeyDown(std::string_view name) {
    Keyboard* k = Devices::keyboard();
    const ButtonControl* key = k ? k->Key(name) : nullptr;
    return key && key->wasPressedThisFrame();
}

// A tap that starts and ends between two frames is down in the next frame and reads as released in
// the one after.
bool Input::GetKeyUp(std::string_view name) {
    Keyboard* k = Devices::keyboard();
    const ButtonControl* key = k ? k->Key(name) : nullptr;
    return key && key->wasReleasedThisFrame();
}

// Walks every device, so a second keyboard or mouse counts here even when it is not the current
// one.
bool Input::anyKey() {
    for (InputDevice* d : Devices::all())
        if (d->AnyButtonPressed()) return true;
    return false;
}

bool Input::anyKeyDown() {
    if (Keyboard* k = Devices::keyboard(); k && k->anyKeyPressedThisFrame()) return true;
    if (Mouse* m = Devices::mouse())
        for (int b = 0; b < 3; ++b)
            if (m->Button(b)->wasPressedThisFrame()) return true;
    // Each connected gamepad is asked, not only the current one.
    for (Gamepad* g : Devices::gamepads())
        for (auto* b : {&g->buttonSouth, &g->buttonEast, &g->buttonWest, &g->buttonNorth, &g->startButton,
                        &g->selectButton, &g->leftShoulder, &g->rightShoulder, &g->dpad.up, &g->dpad.down,
                        &g->dpad.left, &g->dpad.right})
            if (b->wasPressedThisFrame()) return true;
    for (InputDevice* d : Devices::all())
        if (d->kind() == DeviceKind::Joystick) {
            auto* j = static_cast<Joystick*>(d);
            if (j->trigger.wasPressedThisFrame()) return true;
            for (auto& b : j->buttons)
                if (b.wasPressedThisFrame()) return true;
        }
    return TouchBegan();
}

// An out-of-range button relies on Mouse::Button giving null. The mouse is asked first, and a
// touch is considered for button 0 only.
bool Input::GetMouseButton(int button) {
    Mouse* m = Devices::mouse();
    const ButtonControl* b = m ? m->Button(button) : nullptr;
    if (b && b->isPressed()) return true;
    return button == 0 && AnyTouch();
}

bool Input::GetMouseButtonDown(int button) {
    Mouse* m = Devices::mouse();
    const ButtonControl* b = m ? m->Button(button) : nullptr;
    if (b && b->wasPressedThisFrame()) return true;
    return button == 0 && TouchBegan();
}

bool Input::GetMouseButtonUp(int button) {
    Mouse* m = Devices::mouse();
    const ButtonControl* b = m ? m->Button(button) : nullptr;
    if (b && b->wasReleasedThisFrame()) return true;
    return button == 0 && TouchEnded();
}

// A connected mouse wins even while a finger is down; the primary touch is used only when there is
// no mouse.
Vector2 Input::mousePosition() {
    if (Mouse* m = Devices::mouse()) return m->position();
    if (Touchscreen* ts = Devices::touchscreen(); ts && ts->primaryTouch()) return ts->primaryTouch()->position;
    return Vector2(0.f);
}

float Input::GetAxisRaw(std::string_view axis) {
    bool horizontal = axis == "Horizontal";
    if (!horizontal && axis != "Vertical") {
        // Remembers the names already reported, so an axis polled each frame logs its warning
        // once. The set lives as long as the program.
        static std::set<std::string, std::less<>> warned;
        if (warned.insert(std::string(axis)).second) Log::Warning("Input Axis " + std::string(axis) + " is not setup.");
        return 0.f;
    }
    float v = 0.f;
    if (Keyboard* k = Devices::keyboard()) {
        // The result of Key is used without a null test, so the names passed below must be ones
        // the keyboard knows.
        auto held = [k](const char* name) { return k->Key(name)->isPressed() ? 1.f : 0.f; };
        // Taking the larger of two keys per side keeps the range at -1..1: d with the right arrow
        // is still 1, and d with a is 1 - 1 = 0.
        float keys = horizontal ? std::max(held("d"), held("rightArrow")) - std::max(held("a"), held("leftArrow"))
                                : std::max(held("w"), held("upArrow")) - std::max(held("s"), held("downArrow"));
        v = Strongest(v, keys);
    }
    // Keys went in first and a tie keeps the earlier value, so a fully pushed stick the other way
    // does not override a held key.
    for (InputDevice* d : Devices::all()) {
        if (d->kind() == DeviceKind::Gamepad) {
            auto* g = static_cast<Gamepad*>(d);
            Vector2 stick = g->leftStick.value(), dpad = g->dpad.value();
            v = Strongest(v, horizontal ? stick.x : stick.y);
            v = Strongest(v, horizontal ? dpad.x : dpad.y);
        } else if (d->kind() == DeviceKind::Joystick) {
            Vector2 stick = static_cast<Joystick*>(d)->stick.value();
            v = Strongest(v, horizontal ? stick.x : stick.y);
        }
    }
    return v;
}

int Input::touchCount() {
    Touchscreen* ts = Devices::touchscreen();
    return ts ? ts->touchCount() : 0;
}

// An index outside the list, or no touchscreen, gives a default Touch, so the caller need not
// check the count first.
Touch Input::GetTouch(int index) {
    Touchscreen* ts = Devices::touchscreen();
    if (!ts || index < 0 || index >= ts->touchCount()) return {};
    return ts->touches()[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    // The function returns a reference, so the empty list has to outlive the call.
    static const std::vector<Touch> none;
    Touchscreen* ts = Devices::touchscreen();
    return ts ? ts->touches() : none;
}

std::vector<std::string> Input::GetJoystickNames() { return Devices::joystickNames(); }

}  // namespace Engine
