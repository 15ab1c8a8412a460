// The game window in a browser: SDL's canvas with a WebGL 2 context. The
// page sizes the canvas with CSS (the whole viewport); SDL follows those
// sizes and the device's pixel ratio on every resize and rotation.
#include <SDL.h>
#include <emscripten/html5.h>

#include "platform/host/Window.h"

namespace Platform {

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const WindowConfig& config, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;

    // WebGL 2 is what an OpenGL ES 3.0 context maps to.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    // The canvas's CSS size wins over the asked-for one: it fills the page.
    double cssWidth = config.width, cssHeight = config.height;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               cssWidth > 1 ? int(cssWidth) : config.width,
                               cssHeight > 1 ? int(cssHeight) : config.height, flags);
    if (!window_) {
        error = std::string("cannot open the canvas: ") + SDL_GetError();
        return false;
    }
    fullscreen_ = false;

    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("this browser offers no WebGL 2: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // The browser presents once per display refresh.
    vsyncActive_ = true;
    return true;
}

void Window::SetVsync(bool /*on*/) {}

// The browser shows what was drawn when the frame's callback returns.
void Window::Swap() {}

// Fullscreen needs a gesture in a browser; the page asks for it itself.
void Window::ToggleFullscreen() {}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

}  // namespace Platform
