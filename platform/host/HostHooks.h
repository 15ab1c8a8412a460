#pragma once
// The places where the window loop hands over to the input pump, the
// interface drawer and the audio device. Each is one call, kept here so the
// loop itself stays unaware of those subsystems.
union SDL_Event;

namespace Engine {
class World;
}

namespace Platform::Hooks {

// Once, after the window is open and before the first scene loads.
void OpenAudio();
void CloseAudio();
// Every event the window receives that the loop does not handle itself.
void ForwardEvent(const SDL_Event& event);
// After the 3D pass, into the same framebuffer, at the drawable's pixel size.
void DrawInterface(Engine::World& world, int width, int height);

}  // namespace Platform::Hooks
