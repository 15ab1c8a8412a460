#pragma once
// Turns SDL events into the engine's device records: keys by name, the mouse,
// touch fingers, game controllers (as gamepads) and other joysticks. The
// window's host hands it every event; the devices take them at the next
// frame's input step. The host must have initialised SDL's game controller
// subsystem (SDL_INIT_GAMECONTROLLER) for gamepads and joysticks to appear.
//
// Positions are drawable pixels with the origin at the bottom left and y up.
#include <SDL.h>

#include <map>

#include "engine/core/Math.h"

namespace Platform {

class InputPump {
public:
    struct Options {
        // A left-button drag acts as touch 0 (desktop).
        bool mouseAsTouch = true;
        // Radial stick dead zone: below min reads 0, from max reads 1.
        float stickDeadZoneMin = 0.125f;
        float stickDeadZoneMax = 0.925f;
    };

    InputPump();
    explicit InputPump(Options options);
    ~InputPump();
    InputPump(const InputPump&) = delete;
    InputPump& operator=(const InputPump&) = delete;

    void Handle(const SDL_Event& event);

    // Opens every controller and joystick already plugged in (the connect
    // events SDL sends for them are then ignored as repeats).
    void OpenConnected();

    // Used for coordinates when an event names no window SDL knows.
    void SetFallbackWindowSize(int width, int height);

    // The engine's name of a key, or null for keys the game does not know.
    static const char* KeyName(SDL_Scancode scancode);
    // A stick's raw axes (-1..1, y up) through the radial dead zone.
    static Engine::Vector2 ApplyDeadZone(Engine::Vector2 raw, float min, float max);

private:
    struct Controller {
        SDL_GameController* handle = nullptr;
        int deviceId = 0;
        Engine::Vector2 left{0.f, 0.f}, right{0.f, 0.f};  // raw, y up
    };
    struct Stick {
        SDL_Joystick* handle = nullptr;
        int deviceId = 0;
        Engine::Vector2 raw{0.f, 0.f};
    };

    struct WindowMetrics {
        float width = 0.f, height = 0.f;  // window units
        float scaleX = 1.f, scaleY = 1.f;  // window units to drawable pixels
    };
    WindowMetrics Metrics(Uint32 windowId) const;
    Engine::Vector2 FromWindow(Uint32 windowId, float x, float y) const;

    void OnKey(const SDL_KeyboardEvent& e, bool down);
    void OnControllerAdded(int deviceIndex);
    void OnControllerRemoved(SDL_JoystickID instance);
    void OnControllerButton(const SDL_ControllerButtonEvent& e, bool down);
    void OnControllerAxis(const SDL_ControllerAxisEvent& e);
    void OnJoystickAdded(int deviceIndex);
    void OnJoystickRemoved(SDL_JoystickID instance);
    void OnFinger(const SDL_TouchFingerEvent& e);
    void ReleaseEverything();

    Options options_;
    int keyboardId_ = 0;
    int mouseId_ = 0;
    int touchscreenId_ = 0;
    int fallbackWidth_ = 0;
    int fallbackHeight_ = 0;
    std::map<SDL_JoystickID, Controller> controllers_;
    std::map<SDL_JoystickID, Stick> joysticks_;
    std::map<SDL_FingerID, int> fingers_;
    int nextTouchId_ = 1;  // 0 is the mouse's touch
};

}  // namespace Platform
