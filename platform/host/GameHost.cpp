#include "platform/host/GameHost.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <system_error>
#include <iostream>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/host/FramePacer.h"
#include "platform/host/FrameStats.h"
#include "platform/host/HostHooks.h"
#include "platform/host/SoftwareRenderer.h"
#include "platform/render/Screenshot.h"

namespace Platform {
namespace {
// Frames a second while the game stands still (time scale 0: paused).
constexpr double kQuietFps = 30.0;
}  // namespace

GameHost::GameHost() = default;
GameHost::~GameHost() {
    // Left before FinishOpen (a bad argument found while loading): the GL
    // objects are freed on this thread, with the context.
    JoinOpening();
    Hooks::CloseServices();
    renderer_.reset();
}

bool GameHost::Open(const WindowConfig& config, std::string& error) {
    BeginOpen(config);
    return FinishOpen(error);
}

bool GameHost::Prepare(const WindowConfig& config, std::string& error) {
    WindowConfig hidden = config;
    hidden.hidden = true;
    if (!window_.Open(hidden, error)) return false;
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init(error)) return false;
    Hooks::OpenDrawing();
    return true;
}

void GameHost::BeginOpen(const WindowConfig& config) {
    if (opening_.joinable() || finished_) return;
    try {
        opening_ = std::thread([this, config] {
            prepared_ = Prepare(config, prepareError_);
            // Whatever was made, the context is handed to the game's thread.
            window_.ReleaseContext();
        });
    } catch (const std::system_error&) {
        prepared_ = Prepare(config, prepareError_);  // no thread to spare: here, then
    }
}

void GameHost::JoinOpening() {
    if (!opening_.joinable()) return;
    opening_.join();
    window_.MakeCurrent();
}

bool GameHost::FinishOpen(std::string& error) {
    JoinOpening();
    if (finished_) return prepared_;
    finished_ = true;
    if (!prepared_) {
        error = prepareError_;
        return false;
    }
    window_.Show();
    Hooks::OpenInput();
    return true;
}

bool GameHost::IsSoftwareRenderer() {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name && IsSoftwareRendererName(reinterpret_cast<const char*>(name));
}

int GameHost::Run(Engine::World& world, const RunOptions& options) {
    using Clock = std::chrono::steady_clock;
    const bool timing = options.frameStats > 0;
    if (options.msaaSamples >= 0) {
        renderer_->settings.msaaSamples = options.msaaSamples;
    } else if (IsSoftwareRenderer()) {
        // A renderer on the CPU (a virtual display, a machine without a
        // graphics driver) cannot afford multisampling, the shadow map, a
        // half-size bloom and a full-size 3D view at 60 frames a second; blob
        // shadows and a smaller bloom keep the look.
        renderer_->settings.msaaSamples = 0;
        renderer_->settings.shadowMap = false;
        renderer_->settings.bloomFirstDivisor = 4;
        renderer_->settings.bloomLevels = 3;
        // Filling pixels is most of a CPU renderer's frame: the 3D view is
        // drawn at 3/4 of the window's size (the interface stays sharp).
        renderer_->settings.renderScale = 0.75f;
    }
    if (timing) window_.SetVsync(false);
    FramePacer pacer(window_.vsyncActive());
    pacer.SetUncapped(timing);
    // Input cuts a quiet screen's wait short, so a menu drawn at a low rate
    // still answers at once.
    pacer.SetWaiter([](FramePacer::Clock::time_point due) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - FramePacer::Clock::now());
        return left.count() > 0 && SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count())) == 1;
    });

    int width = 0, height = 0;
    bool quit = false;
    bool saveRequested = false;
    int status = 0;

    // A frame that would show exactly what the window shows already is not
    // drawn or presented: a paused level or a still menu costs almost nothing.
    bool presented = true;
    bool forceDraw = true;
    bool interfaceChanged = false;
    world.drawHook = [&] {
        const bool sceneChanged = renderer_->Prepare(world, width, height);
        interfaceChanged = Hooks::PrepareInterface(world, width, height);
        if (!timing && !forceDraw && !sceneChanged && !interfaceChanged) {
            presented = false;
            return;
        }
        renderer_->Draw(width, height);
        Hooks::DrawInterface(world, width, height);
        presented = true;
    };

    std::vector<double> frameMs;
    if (timing) frameMs.reserve(static_cast<size_t>(options.frameStats));
    FrameStatsReport stats;
    double cpuAtStart = 0.0;
    GlRenderer::FragmentTally fragmentsAtStart;
    long redrawsAtStart = 0;
    double drawCalls = 0.0, triangles = 0.0;  // summed over the timed frames
    Clock::time_point last = Clock::now();
    bool first = true;
    ScriptedInput script(options.keys);

    while (!quit) {
        Hooks::FinishAudio(false);
        Hooks::BeginEvents();
        script.Pump(world.time().unscaledTime, window_.handle());
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            // Shown again, resized or uncovered: the window needs a fresh picture.
            if (e.type == SDL_WINDOWEVENT) forceDraw = true;
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                if (e.key.keysym.sym == SDLK_F11) window_.ToggleFullscreen();
                if (e.key.keysym.sym == SDLK_F12) saveRequested = true;
            }
            Hooks::ForwardEvent(e, window_.handle());
        }
        if (quit) break;

        window_.DrawableSize(width, height);
        Clock::time_point now = Clock::now();
        float delta = first ? 1.f / 60.f : std::chrono::duration<float>(now - last).count();
        if (options.fixedFrameTime > 0.f) delta = options.fixedFrameTime;
        last = now;

        Hooks::BeforeFrame(world);
        // Menus ask for a quiet rate and hold their camera still.
        const float asked = world.time().targetFrameRate;
        renderer_->settings.keepStillSky = asked > 0.f && asked < 60.f;
        // The screenshot reads the back buffer: the last frames before it are drawn.
        if (saveRequested || (options.screenshot && world.time().unscaledTime + 0.5 >= options.afterSeconds))
            forceDraw = true;
        if (first) forceDraw = true;
        world.RunFrame(delta);
        forceDraw = false;
        // The title's Quit: the frame is drawn and the loop ends after it.
        if (Engine::Application::quitRequested()) quit = true;

        if (saveRequested) {
            saveRequested = false;
            std::string error;
            std::filesystem::path file = NextScreenshotPath(options.screenshotFolder);
            if (SaveScreenshot(file, width, height, error))
                Engine::Log::Info("Screenshot saved: " + file.string());
            else
                Engine::Log::Warning("Screenshot failed: " + error);
        }
        if (options.screenshot && world.time().unscaledTime >= options.afterSeconds) {
            std::string error;
            if (!SaveScreenshot(*options.screenshot, width, height, error)) {
                std::cerr << "ashgrove: " << error << "\n";
                status = 1;
            }
            quit = true;
        }

        if (presented) window_.Swap();
        if (first) {
            first = false;
            stats.firstFrameMs = MsSinceProcessStart();
            cpuAtStart = ProcessCpuMs();
            fragmentsAtStart = renderer_->fragmentTally();
            // Looking for a sound card can take a tenth of a second where
            // there is none; neither this frame nor the next waits for it.
            Hooks::OpenAudioInBackground();
            if (options.afterFirstFrame) options.afterFirstFrame();
            redrawsAtStart = Hooks::InterfaceRedraws();
        } else if (timing) {
            // The swap is where a frame's work is really waited for.
            glFinish();
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
            drawCalls += renderer_->lastWork().drawCalls;
            triangles += double(renderer_->lastWork().triangles);
            if (static_cast<long>(frameMs.size()) >= options.frameStats) quit = true;
        }
        // Menus and a paused level keep a quieter rate, except while their
        // interface moves (a button's tint fading, a panel sliding in).
        const float wanted = world.time().targetFrameRate;
        double fps = world.time().timeScale <= 0.f ? kQuietFps : wanted > 0.f ? wanted : 60.0;
        if (interfaceChanged) fps = 60.0;
        pacer.SetTargetFps(fps);
        pacer.FramePresented(presented);
    }
    world.drawHook = nullptr;

    if (timing) {
        stats.frames = static_cast<long>(frameMs.size());
        stats.medianMs = Percentile(frameMs, 50.0);
        stats.p95Ms = Percentile(frameMs, 95.0);
        stats.p99Ms = Percentile(frameMs, 99.0);
        stats.maxMs = Percentile(frameMs, 100.0);
        stats.cpuMsPerFrame = stats.frames ? (ProcessCpuMs() - cpuAtStart) / double(stats.frames) : 0.0;
        stats.peakResidentKb = PeakResidentKb();
        stats.interfaceRedraws = Hooks::InterfaceRedraws() - redrawsAtStart;
        stats.drawCallsPerFrame = stats.frames ? drawCalls / double(stats.frames) : 0.0;
        stats.trianglesPerFrame = stats.frames ? triangles / double(stats.frames) : 0.0;
        if (renderer_->countsFragments()) {
            renderer_->FinishFragmentCounts();
            const GlRenderer::FragmentTally& end = renderer_->fragmentTally();
            const uint64_t counted = end.frames - fragmentsAtStart.frames;
            if (counted > 0)
                stats.opaqueFragmentsPerFrame = double(end.fragments - fragmentsAtStart.fragments) / double(counted);
        }
        stats.vsync = false;
        stats.width = width;
        stats.height = height;
        const GLubyte* name = glGetString(GL_RENDERER);
        stats.renderer = name ? reinterpret_cast<const char*>(name) : "";
        stats.msaaSamples = renderer_->msaaSamples();
        std::cout << stats.ToJson() << "\n";
    }
    return status;
}

}  // namespace Platform
