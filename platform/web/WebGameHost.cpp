// The game's loop in a browser. A page may not block, so the loop body runs
// once per display refresh from the browser's animation-frame callback
// (emscripten_set_main_loop); everything else is the desktop loop's order:
// events, the engine's frame, the 3D pass and the interface, then the stored
// settings are carried to the browser's storage if the frame saved them.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/host/GameHost.h"
#include "platform/host/HostHooks.h"
#include "platform/host/SoftwareRenderer.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebStorage.h"

namespace Platform {
namespace {

// The renderer string behind WebGL's generic one, where the browser tells it.
EM_JS(char*, UnmaskedRendererName, (), {
    var gl = Module.ctx || (typeof GLctx !== 'undefined' ? GLctx : null);
    var name = "";
    if (gl) {
        var info = gl.getExtension('WEBGL_debug_renderer_info');
        name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    }
    return stringToNewUTF8(String(name || ""));
});

// A number from the page's address (?name=value), or `fallback`: lets a
// player on a slow device, or a measurement, choose the frame's cost.
EM_JS(double, AddressNumber, (const char* name, double fallback), {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    var number = value === null ? NaN : Number(value);
    return isFinite(number) ? number : fallback;
});

struct LoopState {
    Window* window = nullptr;
    GlRenderer* renderer = nullptr;
    Engine::World* world = nullptr;
    int width = 0, height = 0;
    double lastMs = 0.0;
    long frames = 0;
};
LoopState g_loop;

void RunOneFrame() {
    LoopState& s = g_loop;
    Hooks::BeginEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Hooks::ForwardEvent(e, s.window->handle());

    s.window->DrawableSize(s.width, s.height);
    const double now = emscripten_get_now();
    // The engine clamps long gaps (a tab in the background) itself.
    float delta = s.frames == 0 ? 1.f / 60.f : float((now - s.lastMs) / 1000.0);
    s.lastMs = now;

    Hooks::BeforeFrame(*s.world);
    s.world->RunFrame(delta);
    ++s.frames;
    Web::FrameDrawn(emscripten_get_now() - now);
    Web::Storage::AfterFrame();
}

}  // namespace

GameHost::GameHost() = default;
GameHost::~GameHost() {
    Hooks::CloseServices();
    renderer_.reset();
}

bool GameHost::Open(const WindowConfig& config, std::string& error) {
    if (!window_.Open(config, error)) return false;
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init(error)) return false;
    Hooks::OpenServices();
    return true;
}

// The page runs on one thread: the two halves of opening run back to back.
void GameHost::BeginOpen(const WindowConfig& config) {
    if (finished_ || prepared_) return;
    prepared_ = Open(config, prepareError_);
}

bool GameHost::FinishOpen(std::string& error) {
    if (!prepared_) error = prepareError_;
    finished_ = true;
    return prepared_;
}

bool GameHost::IsSoftwareRenderer() {
    char* name = UnmaskedRendererName();
    const bool software = name && IsSoftwareRendererName(name);
    free(name);
    return software;
}

int GameHost::Run(Engine::World& world, const RunOptions& options) {
    if (options.msaaSamples >= 0) {
        renderer_->settings.msaaSamples = options.msaaSamples;
    } else if (IsSoftwareRenderer()) {
        Engine::Log::Info("A software renderer draws the page: the cheaper frame");
        // As on the desktop, a renderer on the CPU gets the cheaper frame;
        // the browser's (SwiftShader) also composites the page on the CPU,
        // so the 3D view is drawn at half the canvas's size (the interface
        // stays sharp). Measured at 1280x720: 1.4 to 1.7 times the frames
        // of the desktop's three quarters.
        renderer_->settings.msaaSamples = 0;
        renderer_->settings.shadowMap = false;
        renderer_->settings.bloomFirstDivisor = 4;
        renderer_->settings.bloomLevels = 3;
        renderer_->settings.renderScale = 0.5f;
    }
    RendererSettings& r = renderer_->settings;
    r.renderScale = float(AddressNumber("scale", r.renderScale));
    r.msaaSamples = int(AddressNumber("msaa", r.msaaSamples));
    r.bloomLevels = int(AddressNumber("bloom", r.bloomLevels));
    r.shadowMap = AddressNumber("shadows", r.shadowMap ? 1 : 0) != 0;
    g_loop.window = &window_;
    g_loop.renderer = renderer_.get();
    g_loop.world = &world;
    // Every frame is drawn: the browser hands the canvas back cleared when a
    // frame leaves it alone, so skipping still frames would show nothing.
    world.drawHook = [] {
        g_loop.renderer->Render(*g_loop.world, g_loop.width, g_loop.height);
        Hooks::PrepareInterface(*g_loop.world, g_loop.width, g_loop.height);
        Hooks::DrawInterface(*g_loop.world, g_loop.width, g_loop.height);
    };
    Web::Page::Attach(world);
    // Never returns: the browser calls the frame from now on, and main's
    // objects (the world among them) stay alive, as its stack is not unwound.
    emscripten_set_main_loop(RunOneFrame, 0, 1);
    return 0;
}

}  // namespace Platform
