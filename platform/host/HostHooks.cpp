#include "platform/host/HostHooks.h"

#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "platform/audio/AudioDevice.h"
#include "platform/devtools/DevOverlay.h"
#include "platform/input/InputPump.h"
#include "platform/ui/UiPointerFeed.h"
#include "platform/ui/UiRenderer.h"

namespace Platform::Hooks {
namespace {
std::unique_ptr<UiRenderer> g_ui;
std::unique_ptr<InputPump> g_input;
std::unique_ptr<DevOverlay> g_overlay;
UiPointerFeed g_pointer;
bool g_controllers = false;
// The search for a sound card, while it runs.
std::thread g_audioOpening;
std::atomic<bool> g_audioSearched{false};
std::string g_audioProblem;  // written by that thread, read once it is joined
}  // namespace

void OpenServices() {
    OpenDrawing();
    OpenInput();
    // Without a sound card the mixer carries on into the null sink.
    AudioDevice::Open();
}

void OpenDrawing() {
    g_ui = std::make_unique<UiRenderer>();
    if (!g_ui->Init()) Engine::Log::Warning("The interface cannot be drawn: " + g_ui->lastError());
}

void OpenInput() {
    // Gamepads and joysticks only appear once their subsystem runs.
    g_controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!g_controllers) Engine::Log::Warning(std::string("No game controllers: ") + SDL_GetError());
    g_input = std::make_unique<InputPump>();
    if (g_controllers) g_input->OpenConnected();

    g_overlay = std::make_unique<DevOverlay>();
    g_overlay->Open();
}

void OpenAudioInBackground() {
    if (g_audioOpening.joinable() || AudioDevice::IsOpen()) return;
    g_audioSearched = false;
    g_audioProblem.clear();
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    AudioDevice::Open();
#else
    try {
        // Only SDL's audio subsystem and the mixer (which locks) are touched there.
        g_audioOpening = std::thread([] {
            AudioDevice::Open(&g_audioProblem);
            g_audioSearched = true;
        });
    } catch (const std::system_error&) {
        AudioDevice::Open();  // no thread to spare: here, then
    }
#endif
}

void FinishAudio(bool wait) {
    if (!g_audioOpening.joinable() || (!wait && !g_audioSearched)) return;
    g_audioOpening.join();
    if (!g_audioProblem.empty()) Engine::Log::Warning(g_audioProblem);
    g_audioProblem.clear();
}

void CloseServices() {
    if (g_overlay) g_overlay->Close();
    g_overlay.reset();
    FinishAudio(true);
    AudioDevice::Close();
    g_input.reset();
    if (g_controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    g_controllers = false;
    g_ui.reset();
}

void BeginEvents() { g_pointer.BeginFrame(); }

void ForwardEvent(const SDL_Event& event, SDL_Window* window) {
    // What the developer overlay takes (F1, typing into its panels) the game does not see.
    if (g_overlay && g_overlay->HandleEvent(event, window)) return;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    Engine::Vector2 perPoint(ww > 0 ? float(dw) / float(ww) : 1.f, wh > 0 ? float(dh) / float(wh) : 1.f);
    g_pointer.Handle(event, perPoint, Engine::Vector2(float(dw), float(dh)));
    if (g_input) {
        g_input->SetFallbackWindowSize(ww, wh);
        g_input->Handle(event);
    }
}

void BeforeFrame(Engine::World& /*world*/) {
    if (Engine::EventSystem* events = Engine::EventSystem::current()) events->input = g_pointer.input();
}

bool PrepareInterface(Engine::World& world, int width, int height) {
    const bool changed = g_ui && g_ui->ready() && g_ui->Prepare(world, width, height);
    return changed || (g_overlay && g_overlay->visible());
}

void DrawInterface(Engine::World& world, int width, int height) {
    if (g_ui && g_ui->ready()) g_ui->Draw(width, height);
    if (g_overlay) g_overlay->Draw(world);
}

long InterfaceRedraws() { return g_ui ? g_ui->redraws() : 0; }

}  // namespace Platform::Hooks
