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
    // Made unmapped, to be shown with Show(): the window and its context can
    // then be prepared on another thread, out of sight, and handed over.
    bool hidden = false;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with a reason when no window or context could be made.
    bool Open(const WindowConfig& config, std::string& error);

    // Shows a window opened hidden (nothing otherwise) and tells the
    // interface how dense the display is. On the thread that runs the game.
    void Show();
    // The context leaves the calling thread, so another may take it.
    void ReleaseContext();
    // The context becomes the calling thread's.
    void MakeCurrent();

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
    bool shown_ = false;
    float diagonalDpi_ = 0.f;  // 0 when the display does not say
};

}  // namespace Platform
