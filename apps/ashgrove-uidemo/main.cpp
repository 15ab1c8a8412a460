// ashgrove-uidemo: opens a window with the sample widget screen. Mouse and
// touch work, arrows move the selection, Enter presses it.
//   ashgrove-uidemo [--frames N] [--screenshot FILE] [--size WxH] [--script STEPS] [--scene NAME]
// --scene shows the interface of one of the game's scenes instead of the
// sample screen (its 3D view is not drawn; progress is kept in a scratch folder).
// STEPS plays input before the screenshot, one step every other frame:
// U D L R move the selection, S submits, and "cX:Y" clicks at window pixel
// X, Y (from the top left); steps are separated by commas.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "DemoCanvas.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "platform/ui/UiDemoWindow.h"
#include "tools/cli/CliApp.h"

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

// Nothing when the demo goes on; otherwise the exit status (0 after --help,
// 2 for a bad argument, told on stderr).
std::optional<int> ParseArgs(int argc, char** argv, Options& o) {
    CLI::App app("Opens a window with the sample widget screen. Mouse and touch work, arrows move the selection, "
                 "Enter presses it.",
                 "ashgrove-uidemo");
    app.footer("Exit status: 0 when the window closed, 1 when it could not open, 2 for bad arguments.");
    Cli::AddNumber(app, "--frames", o.frames, 1, 1'000'000, "a number of frames", "Run N frames, then close");
    Cli::AddText(app, "--screenshot", o.screenshot, "a file name", "FILE",
                 "Save a PNG of the last frame (runs 10 frames unless --frames)");
    app.add_option_function<std::string>(
           "--script", [&o](const std::string& v) { o.script = Split(v); },
           "Input before the screenshot, one step every other frame: U D L R move the selection, S submits, "
           "\"cX:Y\" clicks at window pixel X, Y (from the top left); steps separated by commas")
        ->type_name("STEPS");
    app.add_option("--scene", o.scene,
                   "Show the interface of one of the game's scenes instead of the sample screen (its 3D view is not "
                   "drawn; progress is kept in a scratch folder)")
        ->type_name("NAME");
    app.add_option_function<std::string>(
           "--size",
           [&o](const std::string& v) {
               const size_t x = v.find('x');
               if (x == std::string::npos ||
                   !Cli::ParseNumber(v.substr(0, x), o.width) || !Cli::ParseNumber(v.substr(x + 1), o.height) ||
                   o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384)
                   throw CLI::ValidationError("--size", "takes WIDTHxHEIGHT in pixels from 64 to 16384, not \"" + v + "\"");
           },
           "Window size (default 1280x720)")
        ->type_name("WxH");
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto status = Cli::Parse(app, args, std::cout, std::cerr)) return status;
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 10;
    // Leave the script time to play out before the picture is taken.
    int needed = 2 * static_cast<int>(o.script.size()) + 4;
    if (o.frames >= 0 && o.frames < needed) o.frames = needed;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (auto status = ParseArgs(argc, argv, opt)) return *status;
    Platform::UiDemoWindowOptions window;
    window.width = opt.width;
    window.height = opt.height;
    window.frames = opt.frames;
    window.screenshot = opt.screenshot;
    auto build = [&](Engine::World& world) {
        if (opt.scene.empty()) {
            Demo::BuildDemoCanvas(world);
            return true;
        }
        if (Demo::BuildGameScene(world, opt.scene)) return true;
        std::fprintf(stderr, "ashgrove-uidemo: there is no scene %s\n", opt.scene.c_str());
        return false;
    };
    // The script starts once the first frame has selected the first widget.
    auto script = [&](Engine::World&, int frame, int fbHeight) {
        auto* es = Engine::EventSystem::current();
        const int step = (frame - 1) / 2;
        if (!es || frame < 1 || step >= static_cast<int>(opt.script.size())) return 0;
        if (!PlayStep(opt.script[step], (frame - 1) % 2, *es, fbHeight)) {
            std::fprintf(stderr, "ashgrove-uidemo: unknown script step %s\n", opt.script[step].c_str());
            return -1;
        }
        return 1;
    };
    return Platform::RunUiDemoWindow(window, build, script);
}
