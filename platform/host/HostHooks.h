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

// Once, with the GL context current, before the first scene loads: all three
// below, in their order.
void OpenServices();
// The interface drawer. Only GL and files: it may run on a thread that
// prepares the window while the game loads.
void OpenDrawing();
// Game controllers, the input pump and the developer overlay, on the thread
// that runs the game.
void OpenInput();
// The sound card, looked for on a thread of its own (finding none can take a
// tenth of a second): the mixer plays into nothing until it is open, so the
// game goes on meanwhile. Call after the first frame is on screen.
void OpenAudioInBackground();
// Once the search has ended: joins its thread and logs what it found lacking.
// Without `wait`, returns at once while it still runs. Every frame.
void FinishAudio(bool wait);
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
