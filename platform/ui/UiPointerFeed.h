#pragma once
// Turns the window's mouse and touch events straight into the event system's
// pointer record, for tools that run without the input devices (the game
// itself feeds the record from the devices, see PointerFromDevices.h). Call
// BeginFrame before polling, Handle for every event, then copy input() into
// the event system before the frame runs.
#include "engine/ui/PointerInput.h"

union SDL_Event;

namespace Platform {

class UiPointerFeed {
public:
    // Forgets the last frame's wheel and lifted touches.
    void BeginFrame();
    // `pixelsPerPoint` turns window coordinates into framebuffer pixels on
    // high-density screens; `framebuffer` scales the 0..1 touch positions.
    void Handle(const SDL_Event& e, Engine::Vector2 pixelsPerPoint, Engine::Vector2 framebuffer);
    const Engine::PointerInput& input() const { return input_; }

private:
    Engine::PointerInput input_;
};

}  // namespace Platform
