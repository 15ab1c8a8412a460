/*
 * Opens an SDL window with a GL context, lets the caller fill a world, and runs frames until the
 * window closes, a frame count is reached or a callback stops it. Each frame reads the sizes,
 * feeds events to the pointer and the event system, gives the caller a chance to drive the
 * interface, then advances the world and swaps buffers. Status 1 means a window, GL or screenshot
 * failure, 2 a refusal by a callback.
 */
#include "platform/ui/UiDemoWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/UiPointerFeed.h"
#include "platform/ui/UiRenderer.h"

namespace Platform {

int RunUiDemoWindow(const UiDemoWindowOptions& opt, const std::function<bool(Engine::World&)>& build,
                    const std::function<int(Engine::World&, int, int)>& beforeFrame) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "ashgrove-uidemo: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("Ashgrove interface demo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          opt.width, opt.height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "ashgrove-uidemo: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::fprintf(stderr, "ashgrove-uidemo: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    // Only an open-ended run waits for the display; a counted run goes as fast as it can.
    SDL_GL_SetSwapInterval(opt.frames < 0 ? 1 : 0);

    int status = 0;
    {
        // This block closes before the context is deleted, so the renderer and the world are
        // destroyed while GL is still available.
        UiRenderer ui;
        if (!ui.Init()) {
            std::fprintf(stderr, "ashgrove-uidemo: %s\n", ui.lastError().c_str());
            // Setting a status instead of returning skips the build and the loop but still reaches
            // the teardown at the end.
            status = 1;
        }
        Engine::World world;
        if (status == 0 && !build(world)) status = 2;
        UiPointerFeed pointer;
        int fbW = 0, fbH = 0;
        // Captures by reference, so the hook sees the framebuffer size that the loop refreshes
        // every frame.
        world.drawHook = [&] {
            glViewport(0, 0, fbW, fbH);
            glClearColor(0.07f, 0.08f, 0.11f, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            ui.Draw(world, fbW, fbH);
            // Say so once if the drawing upset the driver.
            static bool reported = false;
            if (GLenum err = glGetError(); err != GL_NO_ERROR && !reported) {
                std::fprintf(stderr, "ashgrove-uidemo: GL error 0x%x while drawing\n", err);
                reported = true;
            }
        };

        Uint64 last = SDL_GetPerformanceCounter();
        // A negative count runs until closed; 0 draws no frame at all, so no screenshot is written
        // either.
        for (int frame = 0; status == 0 && (opt.frames < 0 || frame < opt.frames); ++frame) {
            int winW = 0, winH = 0;
            SDL_GetWindowSize(window, &winW, &winH);
            SDL_GL_GetDrawableSize(window, &fbW, &fbH);
            // Framebuffer pixels per window unit: 2560 pixels across a 1280-wide window give 2. A
            // zero-sized window falls back to 1 rather than dividing by zero.
            Engine::Vector2 ppp(winW > 0 ? float(fbW) / float(winW) : 1.f, winH > 0 ? float(fbH) / float(winH) : 1.f);
            pointer.BeginFrame();
            bool quit = false;
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) quit = true;
                pointer.Handle(e, ppp, Engine::Vector2(float(fbW), float(fbH)));
                auto* es = Engine::EventSystem::current();
                if (e.type == SDL_KEYDOWN && es) {
                    switch (e.key.keysym.sym) {
                        case SDLK_LEFT: es->Move(Engine::MoveDirection::Left); break;
                        case SDLK_RIGHT: es->Move(Engine::MoveDirection::Right); break;
                        case SDLK_UP: es->Move(Engine::MoveDirection::Up); break;
                        case SDLK_DOWN: es->Move(Engine::MoveDirection::Down); break;
                        case SDLK_RETURN:
                        case SDLK_SPACE: es->Submit(); break;
                        case SDLK_ESCAPE: quit = true; break;
                        default: break;
                    }
                }
            }
            // Leaves before the frame is run, so closing a counted run early saves no screenshot
            // and still returns 0.
            if (quit) break;
            const int driven = beforeFrame ? beforeFrame(world, frame, fbH) : 0;
            if (driven < 0) {
                status = 2;
                break;
            }
            if (driven == 0) {
                // A frame the callback drove keeps the input it set; copying the pointer's state
                // here would overwrite it.
                if (auto* es = Engine::EventSystem::current()) es->input = pointer.input();
            }
            Uint64 now = SDL_GetPerformanceCounter();
            // Counted runs use a fixed step, so 90 frames are 1.5 seconds of world time on a fast
            // or a slow machine.
            float dt = opt.frames < 0 ? float(now - last) / float(SDL_GetPerformanceFrequency()) : 1.f / 60.f;
            last = now;
            world.RunFrame(dt);
            bool lastFrame = opt.frames >= 0 && frame + 1 == opt.frames;
            // Has to happen before the swap, after which the back buffer's contents are undefined.
            if (lastFrame && !opt.screenshot.empty()) {
                std::string error;
                if (!SaveScreenshot(opt.screenshot, fbW, fbH, error)) {
                    std::fprintf(stderr, "ashgrove-uidemo: %s\n", error.c_str());
                    status = 1;
                } else {
                    std::printf("saved %s (%dx%d)\n", opt.screenshot.c_str(), fbW, fbH);
                }
            }
            SDL_GL_SwapWindow(window);
        }
    }
    // Released in reverse order of creation: the context, its window, then SDL itself.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace Platform
