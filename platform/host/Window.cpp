/*
 * Creates the SDL window with its OpenGL context and wraps what the frame loop needs of them:
 * swapping, vsync, fullscreen and drawable size. Open leaves the context current on its own
 * thread; to move it, that thread calls ReleaseContext before the other calls MakeCurrent. A
 * hidden window stays out of sight until Show.
 */
#include "platform/host/Window.h"

#include "engine/ui/UiScreen.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace Platform {

// Undoes Open in reverse order. Each step is guarded, so this also cleans up after an Open that
// failed halfway.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const WindowConfig& config, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The renderer draws into its own multisampled target, so the window's
    // buffer needs no samples of its own.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    fullscreen_ = config.fullscreen;
    SDL_SetWindowMinimumSize(window_, 320, 240);
    // Asked here but only handed to the interface in Show, which runs on the game's thread; Open
    // may run on another.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &diagonalDpi_, nullptr, nullptr) != 0)
        diagonalDpi_ = 0.f;
    if (!config.hidden) Show();

    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    // The version query and the swap interval below both act on the current context. Epoxy reports
    // the version as ten times major plus minor, so 3.3 is 33.
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers less than version 3.3";
        return false;
    }
    SetVsync(config.vsync);
    return true;
}

void Window::Show() {
    // Open has already called this for a window that was not hidden, so a second call does
    // nothing.
    if (!window_ || shown_) return;
    shown_ = true;
    SDL_ShowWindow(window_);
    // Swipes are measured on the glass, not in pixels, when the display says
    // how dense it is.
    if (diagonalDpi_ > 0.f) Engine::UiScreen::SetDpi(diagonalDpi_);
}

// A GL context can be current on only one thread at a time, so the old thread must let go first.
void Window::ReleaseContext() {
    if (window_) SDL_GL_MakeCurrent(window_, nullptr);
}

void Window::MakeCurrent() {
    if (window_ && context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::SetVsync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        vsyncActive_ = false;
        return;
    }
    // Adaptive first, so a late frame tears rather than halving the rate.
    vsyncActive_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    // Some servers accept the call and ignore it; only trust a reported interval.
    if (vsyncActive_ && SDL_GL_GetSwapInterval() == 0) vsyncActive_ = false;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

}  // namespace Platform
