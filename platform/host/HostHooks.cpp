#include "platform/host/HostHooks.h"

#include <SDL.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "platform/devtools/DevOverlay.h"
#include "platform/ui/UiPointerFeed.h"
#include "platform/ui/UiRenderer.h"

namespace Platform::Hooks {
namespace {
std::unique_ptr<UiRenderer> g_ui;
UiPointerFeed g_pointer;
}  // namespace

void OpenServices() {
    g_ui = std::make_unique<UiRenderer>();
    if (!g_ui->Init()) Engine::Log::Warning("The interface cannot be drawn: " + g_ui->lastError());
    TheDevOverlay().Open();
    // HOOK(audio): Platform::AudioDevice opens the sound card here.
}

void CloseServices() {
    TheDevOverlay().Close();
    // HOOK(audio): and closes it here.
    g_ui.reset();
}

void BeginEvents() { g_pointer.BeginFrame(); }

void ForwardEvent(const SDL_Event& event, SDL_Window* window) {
    // F1 and whatever the developer overlay is using stay away from the game.
    if (TheDevOverlay().HandleEvent(event, window)) return;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    Engine::Vector2 perPoint(ww > 0 ? float(dw) / float(ww) : 1.f, wh > 0 ? float(dh) / float(wh) : 1.f);
    g_pointer.Handle(event, perPoint, Engine::Vector2(float(dw), float(dh)));
    // HOOK(input): every SDL_Event goes to Platform::InputPump here.
}

void BeforeFrame(Engine::World& /*world*/) {
    if (Engine::EventSystem* events = Engine::EventSystem::current()) events->input = g_pointer.input();
}

void DrawInterface(Engine::World& world, int width, int height) {
    if (g_ui && g_ui->ready()) g_ui->Draw(world, width, height);
    TheDevOverlay().Draw(world);
}

}  // namespace Platform::Hooks
