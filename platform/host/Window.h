#pragma once
// The game window and its OpenGL 3.3 core context.
#include <string>

struct SDL_Window;

namespace Platform {

struct WindowConfig {
    std::string title = "Ashgrove";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with a reason when no window or context could be made.
    bool Open(const WindowConfig& config, std::string& error);

    void Swap();
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // Whether the driver accepted a swap interval; when not, the loop
    // paces itself.
    bool vsyncActive() const { return vsyncActive_; }
    void SetVsync(bool on);

    // Pixels of the drawable, which differ from the window's size on
    // high-density screens.
    void DrawableSize(int& width, int& height) const;

    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsyncActive_ = false;
    bool videoStarted_ = false;
};

}  // namespace Platform
