#pragma once
// The developer overlay, drawn with the immediate-mode interface over the
// game: the scene tree with each object's components, the stored settings,
// the log, and the demonstration window of sample widgets when the scene
// carries a "GUI_Demo" object. F1 shows and hides it; so does starting the
// game with ASHGROVE_DEV_OVERLAY=1 in the environment.
#include <cstddef>
#include <deque>
#include <string>

#include "engine/core/Log.h"

union SDL_Event;
struct SDL_Window;

namespace Engine {
class World;
class GameObject;
}  // namespace Engine

namespace Platform {

class DevOverlay {
public:
    DevOverlay() = default;
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    // Starts collecting log lines; the drawing starts on first use, with the
    // window's GL context current.
    void Open();
    void Close();

    // True when the event was the overlay's (F1, or input it is using), so
    // the game should not act on it.
    bool HandleEvent(const SDL_Event& event, SDL_Window* window);
    // After the game's interface, into the window's framebuffer.
    void Draw(Engine::World& world);

    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // The lines kept for the log panel, oldest first.
    const std::deque<Engine::LogLine>& logLines() const { return log_; }
    static constexpr std::size_t kLogLines = 400;

private:
    bool EnsureStarted(SDL_Window* window);
    void DrawSceneTree(Engine::World& world);
    void DrawObject(Engine::GameObject& go);
    void DrawSettings();
    void DrawLog();

    bool visible_ = false;
    bool started_ = false;
    bool failed_ = false;
    bool showDemo_ = true;
    bool followLog_ = true;
    int sinkId_ = -1;
    std::deque<Engine::LogLine> log_;
};

// The one overlay of the game window.
DevOverlay& TheDevOverlay();

}  // namespace Platform
