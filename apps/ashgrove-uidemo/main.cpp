// ashgrove-uidemo: opens a window with the sample widget screen. Mouse and
// touch work, arrows move the selection, Enter presses it.
//   ashgrove-uidemo [--frames N] [--screenshot FILE] [--size WxH] [--script STEPS] [--scene NAME]
// --scene shows the interface of one of the game's scenes instead of the
// sample screen (its 3D view is not drawn; progress is kept in a scratch folder).
// STEPS plays input before the screenshot, one step every other frame:
// U D L R move the selection, S submits, and "cX:Y" clicks at window pixel
// X, Y (from the top left); steps are separated by commas.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DemoCanvas.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/UiPointerFeed.h"
#include "platform/ui/UiRenderer.h"

namespace {

struct Options {
    int frames = -1;  // run until closed
    std::string screenshot;
    int width = 1280, height = 720;
    std::vector<std::string> script;
    std::string scene;
};

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        if (comma == std::string::npos) comma = s.size();
        if (comma > start) out.push_back(s.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

// One scripted step; false when it is not understood.
bool PlayStep(const std::string& step, int phase, Engine::EventSystem& es, int fbHeight) {
    if (step.size() == 1) {
        if (phase != 0) return true;
        switch (step[0]) {
            case 'U': es.Move(Engine::MoveDirection::Up); return true;
            case 'D': es.Move(Engine::MoveDirection::Down); return true;
            case 'L': es.Move(Engine::MoveDirection::Left); return true;
            case 'R': es.Move(Engine::MoveDirection::Right); return true;
            case 'S': es.Submit(); return true;
            default: return false;
        }
    }
    float x = 0.f, y = 0.f;
    if (step[0] != 'c' || std::sscanf(step.c_str() + 1, "%f:%f", &x, &y) != 2) return false;
    es.input.mousePresent = true;
    es.input.mousePosition = {x, static_cast<float>(fbHeight) - y};
    es.input.mouseButtons[0] = phase == 0;
    return true;
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--frames") {
            const char* v = next();
            if (!v) return false;
            o.frames = std::atoi(v);
        } else if (a == "--screenshot") {
            const char* v = next();
            if (!v) return false;
            o.screenshot = v;
            if (o.frames < 0) o.frames = 10;
        } else if (a == "--script") {
            const char* v = next();
            if (!v) return false;
            o.script = Split(v);
        } else if (a == "--scene") {
            const char* v = next();
            if (!v) return false;
            o.scene = v;
        } else if (a == "--size") {
            const char* v = next();
            if (!v || std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) return false;
        } else {
            return false;
        }
    }
    // Leave the script time to play out before the picture is taken.
    int needed = 2 * static_cast<int>(o.script.size()) + 4;
    if (o.frames >= 0 && o.frames < needed) o.frames = needed;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) {
        std::fprintf(stderr, "usage: ashgrove-uidemo [--frames N] [--screenshot FILE] [--size WxH] [--script STEPS] [--scene NAME]\n");
        return 2;
    }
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
    SDL_GL_SetSwapInterval(opt.frames < 0 ? 1 : 0);

    int status = 0;
    {
        Platform::UiRenderer ui;
        if (!ui.Init()) {
            std::fprintf(stderr, "ashgrove-uidemo: %s\n", ui.lastError().c_str());
            status = 1;
        }
        Engine::World world;
        if (opt.scene.empty()) {
            Demo::BuildDemoCanvas(world);
        } else if (!Demo::BuildGameScene(world, opt.scene)) {
            std::fprintf(stderr, "ashgrove-uidemo: there is no scene %s\n", opt.scene.c_str());
            status = 2;
        }
        Platform::UiPointerFeed pointer;
        int fbW = 0, fbH = 0;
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
        for (int frame = 0; status == 0 && (opt.frames < 0 || frame < opt.frames); ++frame) {
            int winW = 0, winH = 0;
            SDL_GetWindowSize(window, &winW, &winH);
            SDL_GL_GetDrawableSize(window, &fbW, &fbH);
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
            if (quit) break;
            auto* es = Engine::EventSystem::current();
            // The script starts once the first frame has selected the first widget.
            int step = (frame - 1) / 2;
            if (es && frame >= 1 && step < static_cast<int>(opt.script.size())) {
                if (!PlayStep(opt.script[step], (frame - 1) % 2, *es, fbH)) {
                    std::fprintf(stderr, "ashgrove-uidemo: unknown script step %s\n", opt.script[step].c_str());
                    status = 2;
                }
            } else if (es) {
                es->input = pointer.input();
            }
            Uint64 now = SDL_GetPerformanceCounter();
            float dt = opt.frames < 0 ? float(now - last) / float(SDL_GetPerformanceFrequency()) : 1.f / 60.f;
            last = now;
            world.RunFrame(dt);
            bool lastFrame = opt.frames >= 0 && frame + 1 == opt.frames;
            if (lastFrame && !opt.screenshot.empty()) {
                std::string error;
                if (!Platform::SaveScreenshot(opt.screenshot, fbW, fbH, error)) {
                    std::fprintf(stderr, "ashgrove-uidemo: %s\n", error.c_str());
                    status = 1;
                } else {
                    std::printf("saved %s (%dx%d)\n", opt.screenshot.c_str(), fbW, fbH);
                }
            }
            SDL_GL_SwapWindow(window);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
