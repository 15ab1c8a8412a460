#include "platform/host/HostHooks.h"

#include <SDL.h>

namespace Platform::Hooks {

// HOOK(audio): Platform::AudioDevice opens the sound card here.
void OpenAudio() {}
void CloseAudio() {}

// HOOK(input): every SDL_Event goes to Platform::InputPump here.
void ForwardEvent(const SDL_Event& /*event*/) {}

// HOOK(ui): Platform::UiRenderer draws the interface here.
void DrawInterface(Engine::World& /*world*/, int /*width*/, int /*height*/) {}

}  // namespace Platform::Hooks
