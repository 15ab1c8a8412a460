/*
 * Translates SDL events into state changes on the engine's input devices. Handle is the entry
 * point: it sorts events by type and passes keys, fingers and controllers to their own methods,
 * while mouse and joystick input is dealt with in place. The pump owns the SDL handles of opened
 * controllers and joysticks, filed under SDL's instance id beside the id of the matching engine
 * device. Positions are converted to drawable pixels with y counted upwards, and stick readings
 * pass through a dead zone before the game sees them.
 */
#include "platform/input/InputPump.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Devices.h"
#include "engine/input/InputRuntime.h"

namespace Platform {
namespace {

using Engine::Devices;
using Engine::Vector2;

// SDL axes run from -32768 to 32767. Dividing by 32767 makes the positive end exactly 1, and the
// clamp stops the negative end from falling just below -1.
float AxisValue(Sint16 v) { return std::max(-1.f, static_cast<float>(v) / 32767.f); }

// Devices are looked up by id for every event instead of keeping pointers to them. The cast is
// unchecked, so T must match the kind of device the id was given for; callers test the result for
// null.
template <typename T>
T* DeviceOf(int id) {
    return static_cast<T*>(Devices::Find(id));
}

}  // namespace

// Scancodes name a key's position, not its printed letter: on an AZERTY keyboard the key marked A
// gives "q". Keys without an entry give null, and OnKey ignores them.
const char* InputPump::KeyName(SDL_Scancode s) {
    static const char* const letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                          "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    // Zero comes last because SDL numbers its digit scancodes from 1 to 9 and then 0; the numpad
    // table follows the same order.
    static const char* const digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    static const char* const functions[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
    static const char* const numpad[] = {"numpad1", "numpad2", "numpad3", "numpad4", "numpad5",
                                         "numpad6", "numpad7", "numpad8", "numpad9", "numpad0"};
    // These lookups rely on SDL numbering each block without gaps, and each table must be as long
    // as its range. SDL_SCANCODE_5 minus SDL_SCANCODE_1 is 4, which picks "5". F13 and above lie
    // outside the range and end up as null.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return letters[s - SDL_SCANCODE_A];
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_0) return digits[s - SDL_SCANCODE_1];
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return functions[s - SDL_SCANCODE_F1];
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_0) return numpad[s - SDL_SCANCODE_KP_1];
    switch (s) {
        case SDL_SCANCODE_RETURN: return "enter";
        case SDL_SCANCODE_ESCAPE: return "escape";
        case SDL_SCANCODE_BACKSPACE: return "backspace";
        case SDL_SCANCODE_TAB: return "tab";
        case SDL_SCANCODE_SPACE: return "space";
        case SDL_SCANCODE_MINUS: return "minus";
        case SDL_SCANCODE_EQUALS: return "equals";
        case SDL_SCANCODE_LEFTBRACKET: return "leftBracket";
        case SDL_SCANCODE_RIGHTBRACKET: return "rightBracket";
        case SDL_SCANCODE_BACKSLASH: return "backslash";
        case SDL_SCANCODE_SEMICOLON: return "semicolon";
        case SDL_SCANCODE_APOSTROPHE: return "quote";
        case SDL_SCANCODE_GRAVE: return "backquote";
        case SDL_SCANCODE_COMMA: return "comma";
        case SDL_SCANCODE_PERIOD: return "period";
        case SDL_SCANCODE_SLASH: return "slash";
        case SDL_SCANCODE_CAPSLOCK: return "capsLock";
        case SDL_SCANCODE_PRINTSCREEN: return "printScreen";
        case SDL_SCANCODE_SCROLLLOCK: return "scrollLock";
        case SDL_SCANCODE_PAUSE: return "pause";
        case SDL_SCANCODE_INSERT: return "insert";
        case SDL_SCANCODE_HOME: return "home";
        case SDL_SCANCODE_PAGEUP: return "pageUp";
        case SDL_SCANCODE_DELETE: return "delete";
        case SDL_SCANCODE_END: return "end";
        case SDL_SCANCODE_PAGEDOWN: return "pageDown";
        case SDL_SCANCODE_RIGHT: return "rightArrow";
        case SDL_SCANCODE_LEFT: return "leftArrow";
        case SDL_SCANCODE_DOWN: return "downArrow";
        case SDL_SCANCODE_UP: return "upArrow";
        case SDL_SCANCODE_NUMLOCKCLEAR: return "numLock";
        case SDL_SCANCODE_KP_DIVIDE: return "numpadDivide";
        case SDL_SCANCODE_KP_MULTIPLY: return "numpadMultiply";
        case SDL_SCANCODE_KP_MINUS: return "numpadMinus";
        case SDL_SCANCODE_KP_PLUS: return "numpadPlus";
        case SDL_SCANCODE_KP_ENTER: return "numpadEnter";
        case SDL_SCANCODE_KP_PERIOD: return "numpadPeriod";
        case SDL_SCANCODE_KP_EQUALS: return "numpadEquals";
        case SDL_SCANCODE_APPLICATION: return "contextMenu";
        case SDL_SCANCODE_LCTRL: return "leftCtrl";
        case SDL_SCANCODE_LSHIFT: return "leftShift";
        case SDL_SCANCODE_LALT: return "leftAlt";
        case SDL_SCANCODE_LGUI: return "leftMeta";
        case SDL_SCANCODE_RCTRL: return "rightCtrl";
        case SDL_SCANCODE_RSHIFT: return "rightShift";
        case SDL_SCANCODE_RALT: return "rightAlt";
        case SDL_SCANCODE_RGUI: return "rightMeta";
        default: return nullptr;
    }
}

// Works on the stick's distance from the centre, not on each axis, so the direction is kept.
// Lengths up to min give zero, and those between min and max are stretched over 0 to 1. With min
// 0.2 and max 0.9, a raw (0.55, 0) becomes 0.35 / 0.7, so (0.5, 0). Longer readings, such as
// diagonals beyond the unit circle, are cut to length 1.
Vector2 InputPump::ApplyDeadZone(Vector2 raw, float min, float max) {
    float length = glm::length(raw);
    // The separate zero test prevents a division by zero below should min be negative.
    if (length <= min || length == 0.f) return Vector2(0.f);
    // When max is not above min there is no range to stretch, so anything past min counts as full
    // deflection.
    float scaled = max > min ? std::min(1.f, (length - min) / (max - min)) : 1.f;
    return raw / length * scaled;
}

InputPump::InputPump() : InputPump(Options{}) {}

// The keyboard, mouse and touchscreen exist for as long as the pump does, whether or not any event
// arrives for them. Controllers and joysticks are added as they are found.
InputPump::InputPump(Options options) : options_(options) {
    keyboardId_ = Devices::AddKeyboard().deviceId();
    mouseId_ = Devices::AddMouse().deviceId();
    touchscreenId_ = Devices::AddTouchscreen().deviceId();
    Devices::SetMouseAsTouch(options_.mouseAsTouch);
}

// Must run while SDL's controller subsystem is still up, since it closes handles belonging to it;
// CloseServices destroys the pump before quitting that subsystem. The mouse-as-touch setting lives
// in Devices, not in the pump, so it is switched off here too.
InputPump::~InputPump() {
    for (auto& [instance, c] : controllers_) {
        Devices::Remove(c.deviceId);
        SDL_GameControllerClose(c.handle);
    }
    for (auto& [instance, j] : joysticks_) {
        Devices::Remove(j.deviceId);
        SDL_JoystickClose(j.handle);
    }
    Devices::SetMouseAsTouch(false);
    Devices::Remove(touchscreenId_);
    Devices::Remove(mouseId_);
    Devices::Remove(keyboardId_);
}

// Used by Metrics when no window can be found for an event. ForwardEvent refreshes it before
// passing each event on.
void InputPump::SetFallbackWindowSize(int width, int height) {
    fallbackWidth_ = width;
    fallbackHeight_ = height;
}

// Tries the event's own window, then the one with keyboard focus, then the one under the mouse,
// and last the fallback size. With the fallback no scale is worked out, so the defaults of
// WindowMetrics apply.
InputPump::WindowMetrics InputPump::Metrics(Uint32 windowId) const {
    WindowMetrics m;
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) window = SDL_GetKeyboardFocus();
    if (!window) window = SDL_GetMouseFocus();
    if (!window) {
        m.width = static_cast<float>(fallbackWidth_);
        m.height = static_cast<float>(fallbackHeight_);
        return m;
    }
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    m.width = static_cast<float>(w);
    m.height = static_cast<float>(h);
    // A window 1280 wide with a drawable of 2560 pixels gives a scale of 2. A zero size leaves the
    // default scale, which avoids dividing by zero.
    if (w > 0 && pw > 0) m.scaleX = static_cast<float>(pw) / static_cast<float>(w);
    if (h > 0 && ph > 0) m.scaleY = static_cast<float>(ph) / static_cast<float>(h);
    return m;
}

// In a window 720 high at scale 2, y = 100 becomes (720 - 100) * 2 = 1240 pixels from the bottom.
// The flip comes before the scaling because both y and the height are in window units.
Vector2 InputPump::FromWindow(Uint32 windowId, float x, float y) const {
    WindowMetrics m = Metrics(windowId);
    // SDL counts y down from the top; the game counts it up from the bottom.
    return {x * m.scaleX, (m.height - y) * m.scaleY};
}

void InputPump::Handle(const SDL_Event& e) {
    // The devices only take events at a world's input step; make sure the
    // world that runs now has one, whoever built it.
    Engine::InputRuntime::AttachToCurrentWorld();
    switch (e.type) {
        case SDL_KEYDOWN: OnKey(e.key, true); break;
        case SDL_KEYUP: OnKey(e.key, false); break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch
            if (auto* m = DeviceOf<Engine::Mouse>(mouseId_))
                m->MoveTo(FromWindow(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The finger events already report this touch, so without this test it would press the
            // mouse button as well.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            auto* m = DeviceOf<Engine::Mouse>(mouseId_);
            if (!m) break;
            // The position is updated before the button, so the press lands where the event says
            // even if no motion event came first.
            m->MoveTo(FromWindow(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) m->leftButton.Set(down);
            if (e.button.button == SDL_BUTTON_RIGHT) m->rightButton.Set(down);
            if (e.button.button == SDL_BUTTON_MIDDLE) m->middleButton.Set(down);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            if (auto* m = DeviceOf<Engine::Mouse>(mouseId_)) {
                // With flipped ("natural") scrolling SDL reports the opposite signs; multiplying
                // by -1 turns them back, so the game sees one convention.
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                m->AddScroll({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: OnFinger(e.tfinger); break;
        // For an added device SDL puts a device index in `which`, but for a removed one the
        // instance id. The two handlers therefore take different kinds of number; the joystick
        // pair below works the same way.
        case SDL_CONTROLLERDEVICEADDED: OnControllerAdded(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: OnControllerRemoved(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN: OnControllerButton(e.cbutton, true); break;
        case SDL_CONTROLLERBUTTONUP: OnControllerButton(e.cbutton, false); break;
        case SDL_CONTROLLERAXISMOTION: OnControllerAxis(e.caxis); break;
        case SDL_JOYDEVICEADDED: OnJoystickAdded(e.jdevice.which); break;
        case SDL_JOYDEVICEREMOVED: OnJoystickRemoved(e.jdevice.which); break;
        case SDL_JOYAXISMOTION: {
            auto it = joysticks_.find(e.jaxis.which);
            if (it == joysticks_.end()) break;  // a game controller's own joystick events
            auto* j = DeviceOf<Engine::Joystick>(it->second.deviceId);
            if (!j) break;
            float v = AxisValue(e.jaxis.value);
            // Axes 0 and 1 form the main stick. An event carries just one of them, so the raw pair
            // is kept to let the dead zone work on both together. SDL counts y down, hence the
            // minus sign.
            if (e.jaxis.axis == 0 || e.jaxis.axis == 1) {
                if (e.jaxis.axis == 0) it->second.raw.x = v;
                else it->second.raw.y = -v;
                j->stick.Set(ApplyDeadZone(it->second.raw, options_.stickDeadZoneMin, options_.stickDeadZoneMax));
            } else {
                // The remaining axes are numbered from zero and get no dead zone. Axis 5 is stored
                // at index 3, growing the list to four entries if it was shorter.
                size_t extra = static_cast<size_t>(e.jaxis.axis) - 2;
                if (j->axes.size() <= extra) j->axes.resize(extra + 1);
                j->axes[extra].Set(v);
            }
            break;
        }
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            auto it = joysticks_.find(e.jbutton.which);
            if (it == joysticks_.end()) break;
            auto* j = DeviceOf<Engine::Joystick>(it->second.deviceId);
            if (!j) break;
            bool down = e.type == SDL_JOYBUTTONDOWN;
            j->Button(e.jbutton.button).Set(down);
            // Button 0 doubles as the trigger, so both controls follow it.
            if (e.jbutton.button == 0) j->trigger.Set(down);
            break;
        }
        case SDL_JOYHATMOTION: {
            auto it = joysticks_.find(e.jhat.which);
            // Only the first hat is used.
            if (it == joysticks_.end() || e.jhat.hat != 0) break;
            auto* j = DeviceOf<Engine::Joystick>(it->second.deviceId);
            if (!j) break;
            // The value is a set of bits, so a diagonal sets two directions at once, and the
            // centred position, which is zero, releases all four.
            j->hat.up.Set(e.jhat.value & SDL_HAT_UP);
            j->hat.down.Set(e.jhat.value & SDL_HAT_DOWN);
            j->hat.left.Set(e.jhat.value & SDL_HAT_LEFT);
            j->hat.right.Set(e.jhat.value & SDL_HAT_RIGHT);
            break;
        }
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the focus never report
            // coming up here: let go of everything rather than walk on.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
            break;
        default: break;
    }
}

// Auto-repeat is dropped because the first event has already put the key down.
void InputPump::OnKey(const SDL_KeyboardEvent& e, bool down) {
    if (e.repeat) return;
    const char* name = KeyName(e.keysym.scancode);
    auto* k = DeviceOf<Engine::Keyboard>(keyboardId_);
    if (name && k) k->SetKey(name, down);
}

// Gives each SDL finger a touch id of its own from the moment it goes down until it lifts. Motion
// or lifting of a finger that is not being followed is ignored.
void InputPump::OnFinger(const SDL_TouchFingerEvent& e) {
    auto* ts = DeviceOf<Engine::Touchscreen>(touchscreenId_);
    if (!ts) return;
    WindowMetrics m = Metrics(e.windowID);
    // Finger positions come normalised to the window.
    Vector2 pos{e.x * m.width * m.scaleX, (1.f - e.y) * m.height * m.scaleY};
    auto it = fingers_.find(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        // A finger going down again without having lifted ends its old touch first. Otherwise that
        // touch would never end, because its id is overwritten below.
        if (it != fingers_.end()) ts->EndTouch(it->second, pos);
        int id = nextTouchId_++;
        if (nextTouchId_ <= 0) nextTouchId_ = 1;
        fingers_[e.fingerId] = id;
        ts->BeginTouch(id, pos);
    } else if (it != fingers_.end()) {
        if (e.type == SDL_FINGERMOTION) {
            ts->MoveTouch(it->second, pos);
        } else {
            ts->EndTouch(it->second, pos);
            fingers_.erase(it);
        }
    }
}

// Picks up devices that were plugged in before the pump existed. If SDL also announces one of them
// by event, the handler finds its instance id already filed and adds nothing.
void InputPump::OpenConnected() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i))
            OnControllerAdded(i);
        else
            OnJoystickAdded(i);
    }
}

void InputPump::OnControllerAdded(int deviceIndex) {
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Engine::Log::Warning(std::string("Cannot open game controller: ") + SDL_GetError());
        return;
    }
    // A device index can shift when devices come and go, while the instance id stays the same as
    // long as the device is connected. Later events carry the instance id, so it is the key.
    SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    if (controllers_.count(instance)) {
        SDL_GameControllerClose(gc);  // already open: drop the extra reference
        return;
    }
    const char* name = SDL_GameControllerName(gc);
    Controller c;
    c.handle = gc;
    // SDL may have no name for the device and return null, hence the substitute.
    c.deviceId = Devices::AddGamepad(name ? name : "Gamepad").deviceId();
    controllers_[instance] = c;
}

// An unknown id is ignored: SDL can report the removal of a controller that failed to open.
void InputPump::OnControllerRemoved(SDL_JoystickID instance) {
    auto it = controllers_.find(instance);
    if (it == controllers_.end()) return;
    Devices::Remove(it->second.deviceId);
    SDL_GameControllerClose(it->second.handle);
    controllers_.erase(it);
}

// Face buttons are matched by place: SDL's A is the south button, B east, X west and Y north. A
// button without a case leaves b null, so it changes nothing and does not make its gamepad the
// current one.
void InputPump::OnControllerButton(const SDL_ControllerButtonEvent& e, bool down) {
    auto it = controllers_.find(e.which);
    if (it == controllers_.end()) return;
    auto* g = DeviceOf<Engine::Gamepad>(it->second.deviceId);
    if (!g) return;
    Engine::ButtonControl* b = nullptr;
    switch (e.button) {
        case SDL_CONTROLLER_BUTTON_A: b = &g->buttonSouth; break;
        case SDL_CONTROLLER_BUTTON_B: b = &g->buttonEast; break;
        case SDL_CONTROLLER_BUTTON_X: b = &g->buttonWest; break;
        case SDL_CONTROLLER_BUTTON_Y: b = &g->buttonNorth; break;
        case SDL_CONTROLLER_BUTTON_BACK: b = &g->selectButton; break;
        case SDL_CONTROLLER_BUTTON_START: b = &g->startButton; break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: b = &g->leftShoulder; break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: b = &g->rightShoulder; break;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: b = &g->leftStickButton; break;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: b = &g->rightStickButton; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: b = &g->dpad.up; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: b = &g->dpad.down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: b = &g->dpad.left; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: b = &g->dpad.right; break;
        default: break;
    }
    // Releases as well as presses make this gamepad current. Stick and trigger movement is handled
    // in OnControllerAxis, which leaves the current gamepad as it is.
    if (b) {
        b->Set(down);
        Devices::MakeCurrent(it->second.deviceId);
    }
}

// Each event brings one axis, so the raw stick positions are kept in the Controller and the dead
// zone is applied to the full pair. Filtering the axes one by one would lose small sideways
// movement while the stick is pushed far forward.
void InputPump::OnControllerAxis(const SDL_ControllerAxisEvent& e) {
    auto it = controllers_.find(e.which);
    if (it == controllers_.end()) return;
    auto* g = DeviceOf<Engine::Gamepad>(it->second.deviceId);
    if (!g) return;
    Controller& c = it->second;
    float v = AxisValue(e.value);
    switch (e.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: c.left.x = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: c.left.y = -v; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: c.right.x = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: c.right.y = -v; break;
        // Triggers have no dead zone and return at once, leaving the sticks untouched. SDL reports
        // them from 0 to 32767, so the result runs from 0 to 1.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: g->leftTrigger.Set(std::max(0.f, v)); return;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: g->rightTrigger.Set(std::max(0.f, v)); return;
        default: return;
    }
    // Both sticks are set whichever one moved; the other is simply worked out again from its
    // stored raw values.
    g->leftStick.Set(ApplyDeadZone(c.left, options_.stickDeadZoneMin, options_.stickDeadZoneMax));
    g->rightStick.Set(ApplyDeadZone(c.right, options_.stickDeadZoneMin, options_.stickDeadZoneMax));
}

void InputPump::OnJoystickAdded(int deviceIndex) {
    // Game controllers arrive through their own events.
    if (SDL_IsGameController(deviceIndex)) return;
    SDL_Joystick* js = SDL_JoystickOpen(deviceIndex);
    if (!js) {
        Engine::Log::Warning(std::string("Cannot open joystick: ") + SDL_GetError());
        return;
    }
    SDL_JoystickID instance = SDL_JoystickInstanceID(js);
    // Opening a joystick that is already open adds a reference in SDL, so this close gives back
    // the extra one and the first handle stays valid.
    if (joysticks_.count(instance)) {
        SDL_JoystickClose(js);
        return;
    }
    const char* name = SDL_JoystickName(js);
    Stick s;
    s.handle = js;
    s.deviceId = Devices::AddJoystick(name ? name : "Joystick").deviceId();
    joysticks_[instance] = s;
}

// The engine device goes first, then the SDL handle. Game controllers are not filed in joysticks_,
// so their joystick removal events end at the lookup.
void InputPump::OnJoystickRemoved(SDL_JoystickID instance) {
    auto it = joysticks_.find(instance);
    if (it == joysticks_.end()) return;
    Devices::Remove(it->second.deviceId);
    SDL_JoystickClose(it->second.handle);
    joysticks_.erase(it);
}

// Covers the keyboard and the three mouse buttons. Touches, gamepads and joysticks keep their
// state.
void InputPump::ReleaseEverything() {
    if (auto* k = DeviceOf<Engine::Keyboard>(keyboardId_))
        for (size_t i = 0; i < Engine::Keyboard::KeyNames().size(); ++i) k->KeyAt(i).Set(false);
    if (auto* m = DeviceOf<Engine::Mouse>(mouseId_)) {
        m->leftButton.Set(false);
        m->rightButton.Set(false);
        m->middleButton.Set(false);
    }
}

}  // namespace Platform
