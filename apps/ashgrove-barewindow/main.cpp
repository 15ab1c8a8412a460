// ashgrove-barewindow: opens a window as the game does (same size, same
// OpenGL context), draws one shaded triangle for a number of frames and
// prints, as JSON, its peak resident memory and the time to its first frame.
// scripts/memory-vs-bare-window.sh runs it beside the game.
//   ashgrove-barewindow [--frames N] [--width W] [--height H]
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/host/BareWindow.h"
#include "tools/cli/CliApp.h"

int main(int argc, char** argv) {
    Platform::WindowConfig config;
    config.title = "Ashgrove bare window";
    long frames = 300;
    CLI::App app("Opens a window as the game does and draws one shaded triangle; prints its peak memory and the "
                 "time to its first frame as JSON.",
                 "ashgrove-barewindow");
    app.footer("Exit status: 0 after the frames, 1 when no window could open, 2 for bad arguments.");
    Cli::AddNumber(app, "--frames", frames, 1L, 100'000'000L, "a number of frames", "Frames to draw (default 300)");
    Cli::AddNumber(app, "--width", config.width, 64, 16384, "a width in pixels", "Window width (default 1280)");
    Cli::AddNumber(app, "--height", config.height, 64, 16384, "a height in pixels", "Window height (default 720)");
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto status = Cli::Parse(app, args, std::cout, std::cerr)) return *status;

    Platform::BareWindowReport report;
    std::string error;
    if (!Platform::RunBareWindow(config, frames, report, error)) {
        std::fprintf(stderr, "ashgrove-barewindow: %s\n", error.c_str());
        return 1;
    }
    std::cout << report.ToJson() << "\n";
    return 0;
}
