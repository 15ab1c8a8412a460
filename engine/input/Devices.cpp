/*
 * Keeps one shared registry of input devices and runs their input step. Register and Remove are
 * the two paths in and out: they keep the owning list, the reader view, the order of currency and
 * the joystick name slots in step, and raise deviceChange. The current device of a kind is not
 * stored but searched for from the back of the currency order. SwapAll depends on its order: other
 * devices swap first, then the mouse may drive a touch, then the touchscreens swap.
 */
#include "engine/input/Devices.h"

#include <algorithm>

#include "engine/input/InputRuntime.h"

namespace Engine {
namespace {

struct Registry {
    std::vector<std::unique_ptr<InputDevice>> devices;  // in the order added
    std::vector<InputDevice*> view;                      // the same, for readers
    // Holds ids, not pointers, so an entry is looked up through Find before use and a device that
    // is gone is simply passed over.
    std::vector<int> currentOrder;                       // most recently made current last
    std::vector<std::pair<int, std::string>> joystickSlots;  // device id 0 = empty slot
    int nextId = 1;
    bool mouseAsTouch = false;
    bool mouseTouchDown = false;
    int mouseTouchScreen = 0;  // the touchscreen that holds the mouse touch
    Event<InputDevice&, bool> deviceChange;
};

// Built on first call, so code that runs during static initialization elsewhere can already add
// devices.
Registry& R() {
    static Registry r;
    return r;
}

// Searches from the back, so the latest entry of the kind wins. With keyboard 1, gamepad 2 and
// keyboard 3 the current keyboard is 3; MakeCurrent(1) turns the order into 2, 3, 1 and the
// keyboard is 1. The cast is unchecked, so T must be the class that belongs to the kind.
template <typename T>
T* Current(DeviceKind kind) {
    auto& r = R();
    for (auto it = r.currentOrder.rbegin(); it != r.currentOrder.rend(); ++it)
        if (InputDevice* d = Devices::Find(*it); d && d->kind() == kind) return static_cast<T*>(d);
    return nullptr;
}

bool IsJoystickLike(DeviceKind k) { return k == DeviceKind::Gamepad || k == DeviceKind::Joystick; }

// Cancels the touch instead of ending it, so it does not read as a finger lifted on purpose. If
// its touchscreen is gone, only the flag is cleared.
void EndMouseTouch() {
    auto& r = R();
    if (!r.mouseTouchDown) return;
    r.mouseTouchDown = false;
    if (auto* ts = static_cast<Touchscreen*>(Devices::Find(r.mouseTouchScreen))) ts->CancelTouch(Devices::kMouseTouchId);
}

// Must run after the mouse has swapped and before the touchscreens do: it reads this frame's
// button state and writes touch events that the touchscreen then takes.
void FollowMouseWithTouch() {
    auto& r = R();
    Mouse* m = Devices::mouse();
    if (!r.mouseAsTouch || !m) return;
    const ButtonControl& left = m->leftButton;
    if (r.mouseTouchDown) {
        auto* ts = static_cast<Touchscreen*>(Devices::Find(r.mouseTouchScreen));
        if (!ts) {
            // The touchscreen went away under the touch. Control falls through to the press test,
            // so a button that is merely still held starts no new touch; a fresh press does.
            r.mouseTouchDown = false;
        } else if (left.isPressed()) {
            ts->MoveTouch(Devices::kMouseTouchId, m->position());
            return;
        } else {
            ts->EndTouch(Devices::kMouseTouchId, m->position());
            r.mouseTouchDown = false;
            return;
        }
    }
    if (left.wasPressedThisFrame()) {
        Touchscreen* ts = Devices::touchscreen();
        // This grows the device list in the middle of SwapAll, and listeners of deviceChange run
        // here too. It must therefore stay outside any loop over the devices.
        if (!ts) ts = &Devices::AddTouchscreen("Touchscreen");
        ts->BeginTouch(Devices::kMouseTouchId, m->position());
        r.mouseTouchDown = true;
        // Remembers the screen by id, so later moves and the end go to the one where the touch
        // began, even if another becomes current meanwhile.
        r.mouseTouchScreen = ts->deviceId();
    }
}

}  // namespace

// Takes ownership and returns a reference that is good until the device is removed. Ids count up
// from 1 and are not handed out again, which leaves 0 free to mark an empty joystick slot.
InputDevice& Devices::Register(std::unique_ptr<InputDevice> device) {
    auto& r = R();
    device->deviceId_ = r.nextId++;
    // Taken before the pointer is moved; the device itself stays where it is on the heap.
    InputDevice& d = *device;
    r.devices.push_back(std::move(device));
    r.view.push_back(&d);
    r.currentOrder.push_back(d.deviceId());
    if (IsJoystickLike(d.kind())) {
        // Filling the first gap keeps the other devices at their index: with slots 5, 0, 7 a new
        // device 8 gives 5, 8, 7.
        auto empty = std::find_if(r.joystickSlots.begin(), r.joystickSlots.end(),
                                  [](const auto& s) { return s.first == 0; });
        if (empty != r.joystickSlots.end())
            *empty = {d.deviceId(), d.name()};
        else
            r.joystickSlots.emplace_back(d.deviceId(), d.name());
    }
    InputRuntime::AttachToCurrentWorld();
    // Raised last, when the lists are complete, so a listener can already find the device and see
    // it as the current one.
    r.deviceChange.Invoke(d, true);
    return d;
}

Keyboard& Devices::AddKeyboard(std::string name) {
    return static_cast<Keyboard&>(Register(std::make_unique<Keyboard>(std::move(name))));
}
Mouse& Devices::AddMouse(std::string name) {
    return static_cast<Mouse&>(Register(std::make_unique<Mouse>(std::move(name))));
}
Touchscreen& Devices::AddTouchscreen(std::string name) {
    return static_cast<Touchscreen&>(Register(std::make_unique<Touchscreen>(std::move(name))));
}
Gamepad& Devices::AddGamepad(std::string name) {
    return static_cast<Gamepad&>(Register(std::make_unique<Gamepad>(std::move(name))));
}
Joystick& Devices::AddJoystick(std::string name) {
    return static_cast<Joystick&>(Register(std::make_unique<Joystick>(std::move(name))));
}

// An unknown id does nothing and raises no event.
void Devices::Remove(int deviceId) {
    auto& r = R();
    auto it = std::find_if(r.devices.begin(), r.devices.end(),
                           [deviceId](const auto& d) { return d->deviceId() == deviceId; });
    if (it == r.devices.end()) return;
    r.deviceChange.Invoke(**it, false);
    if ((*it)->kind() == DeviceKind::Touchscreen) r.mouseTouchDown = false;
    // The slot is blanked, not erased, so the devices behind it keep their index in joystickNames.
    for (auto& slot : r.joystickSlots)
        if (slot.first == deviceId) slot = {0, std::string()};
    r.currentOrder.erase(std::remove(r.currentOrder.begin(), r.currentOrder.end(), deviceId), r.currentOrder.end());
    // Look the device up again: a listener may have changed the list.
    it = std::find_if(r.devices.begin(), r.devices.end(),
                      [deviceId](const auto& d) { return d->deviceId() == deviceId; });
    if (it != r.devices.end()) {
        // The plain pointer leaves the view before the owner is erased, as erasing the owner
        // destroys the device.
        r.view.erase(std::remove(r.view.begin(), r.view.end(), it->get()), r.view.end());
        r.devices.erase(it);
    }
}

// Erases the id before appending it, so each id stands in the order once.
void Devices::MakeCurrent(int deviceId) {
    auto& r = R();
    if (!Find(deviceId)) return;
    r.currentOrder.erase(std::remove(r.currentOrder.begin(), r.currentOrder.end(), deviceId), r.currentOrder.end());
    r.currentOrder.push_back(deviceId);
}

InputDevice* Devices::Find(int deviceId) {
    for (auto& d : R().devices)
        if (d->deviceId() == deviceId) return d.get();
    return nullptr;
}

const std::vector<InputDevice*>& Devices::all() { return R().view; }

Keyboard* Devices::keyboard() { return Current<Keyboard>(DeviceKind::Keyboard); }
Mouse* Devices::mouse() { return Current<Mouse>(DeviceKind::Mouse); }
Touchscreen* Devices::touchscreen() { return Current<Touchscreen>(DeviceKind::Touchscreen); }
Gamepad* Devices::gamepad() { return Current<Gamepad>(DeviceKind::Gamepad); }
Joystick* Devices::joystick() { return Current<Joystick>(DeviceKind::Joystick); }

// Lists them in the order added, whichever is current.
std::vector<Gamepad*> Devices::gamepads() {
    std::vector<Gamepad*> out;
    for (auto& d : R().devices)
        if (d->kind() == DeviceKind::Gamepad) out.push_back(static_cast<Gamepad*>(d.get()));
    return out;
}

// Empty slots are included, so an index in the result is the slot number.
std::vector<std::string> Devices::joystickNames() {
    std::vector<std::string> out;
    for (auto& slot : R().joystickSlots) out.push_back(slot.second);
    return out;
}

void Devices::SetMouseAsTouch(bool on) {
    auto& r = R();
    if (!on) EndMouseTouch();
    r.mouseAsTouch = on;
}

bool Devices::mouseAsTouch() { return R().mouseAsTouch; }

Event<InputDevice&, bool>& Devices::deviceChange() { return R().deviceChange; }

void Devices::SwapAll() {
    auto& r = R();
    for (auto& d : r.devices)
        if (d->kind() != DeviceKind::Touchscreen) d->Swap();
    // The mouse touch follows this frame's mouse, so it shows in the same frame.
    FollowMouseWithTouch();
    // Starts only after the mouse step, so a touchscreen added there is swapped in the same frame
    // and its first touch is not a frame late.
    for (size_t i = 0; i < r.devices.size(); ++i)
        if (r.devices[i]->kind() == DeviceKind::Touchscreen) r.devices[i]->Swap();
}

// Goes through Remove, so listeners hear of each device leaving. The id counter and the listeners
// themselves are kept.
void Devices::Reset() {
    auto& r = R();
    while (!r.devices.empty()) Remove(r.devices.back()->deviceId());
    // Remove only blanks slots; this drops them, so numbering starts again at the first.
    r.joystickSlots.clear();
    r.currentOrder.clear();
    r.mouseAsTouch = false;
    r.mouseTouchDown = false;
}

std::string_view LayoutName(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::Keyboard: return "Keyboard";
        case DeviceKind::Mouse: return "Mouse";
        case DeviceKind::Touchscreen: return "Touchscreen";
        case DeviceKind::Gamepad: return "Gamepad";
        case DeviceKind::Joystick: return "Joystick";
    }
    return "";
}

}  // namespace Engine
