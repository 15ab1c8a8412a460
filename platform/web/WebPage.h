#pragma once
// What the page around the game sees of it: the moment the first frame is
// drawn (the page then hides its loading bar), and a read-only description of
// what is on screen, which the browser tests use to find and check widgets
// by their own rectangles instead of guessing pixels.
namespace Engine {
class World;
}

namespace Platform::Web {

// After every frame, with the milliseconds the game's own work took (events,
// the engine's frame, issuing the drawing); the first one tells the page.
void FrameDrawn(double workMs);

namespace Page {
// The world the page's questions are about.
void Attach(Engine::World& world);
}  // namespace Page

}  // namespace Platform::Web
