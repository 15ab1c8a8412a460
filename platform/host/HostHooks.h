#pragma once
// The places where the window loop hands over to the interface drawer, the
// pointer feed, the input pump and the audio device. Each is one call, kept
// here so the loop itself stays unaware of those subsystems.
union SDL_Event;
struct SDL_Window;

namespace Engine {
class World;
}

namespace Platform::Hooks {

// Once, with the GL context current, before the first scene loads.
void OpenServices();
// Once, while the GL context is still current.
void CloseServices();
// Before the frame's events are polled.
void BeginEvents();
// Every event the window receives (the loop also acts on F11, F12 and quit).
void ForwardEvent(const SDL_Event& event, SDL_Window* window);
// After polling, before the engine's frame: gathered input goes to the engine.
void BeforeFrame(Engine::World& world);
// Lays the interface out for this frame at the drawable's pixel size; true
// when it looks different from the last frame (the developer overlay, while
// shown, always counts as different).
bool PrepareInterface(Engine::World& world, int width, int height);
// After the 3D pass, into the window's framebuffer: what PrepareInterface laid out.
void DrawInterface(Engine::World& world, int width, int height);
// How many times the interface has been drawn afresh so far.
long InterfaceRedraws();

}  // namespace Platform::Hooks
