#pragma once
// The game window's loop: events, the engine's frame, drawing, presenting,
// pacing, screenshots and frame statistics.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/ScriptedInput.h"
#include "platform/host/Window.h"
#include "platform/render/GlRenderer.h"

namespace Engine {
class World;
}

namespace Platform {

struct RunOptions {
    // Write a PNG of the window once `afterSeconds` of game time have passed, then stop.
    std::optional<std::filesystem::path> screenshot;
    double afterSeconds = 1.0;
    // Play this many frames without pacing, then print statistics as JSON and stop.
    long frameStats = 0;
    // Samples per pixel of the 3D pass; the driver may offer fewer.
    int msaaSamples = -1;  // -1: 4, or a cheaper frame on a software renderer
    // Key presses to play in at set game times.
    std::vector<ScriptedKey> keys;
    // Seconds every frame advances the game by, whatever the real time took;
    // 0 for real time. With it a run shows the same frames every time.
    float fixedFrameTime = 0.f;
    // Where F12 saves its screenshots.
    std::filesystem::path screenshotFolder;
    // Called once the first frame is on screen.
    std::function<void()> afterFirstFrame;
};

class GameHost {
public:
    GameHost();
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Opens the window and prepares the renderer; false with a reason.
    bool Open(const WindowConfig& config, std::string& error);
    // Open in two halves: the window, its context, the renderer and the
    // interface drawer are prepared on a thread of their own, out of sight,
    // while the caller loads the game (which touches neither SDL nor GL);
    // FinishOpen waits for them, takes the context over to the calling
    // thread and shows the window. Open is the two back to back.
    void BeginOpen(const WindowConfig& config);
    bool FinishOpen(std::string& error);
    // Runs frames until the window closes or the run's goal is met; returns
    // the process exit status.
    int Run(Engine::World& world, const RunOptions& options);

    Window& window() { return window_; }

private:
    // Mesa's CPU renderers and their like, where every sample costs CPU time.
    static bool IsSoftwareRenderer();
    // The half of opening that needs no game: on the opening thread.
    bool Prepare(const WindowConfig& config, std::string& error);
    // Waits for the opening thread, if one runs, and takes the context.
    void JoinOpening();

    Window window_;
    std::unique_ptr<GlRenderer> renderer_;  // after the window: its GL objects go first
    std::thread opening_;
    bool prepared_ = false;  // what the opening thread achieved
    std::string prepareError_;
    bool finished_ = false;  // FinishOpen ran
};

}  // namespace Platform
