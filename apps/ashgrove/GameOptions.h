#pragma once
// Command line of the game window.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct GameOptions {
    std::optional<int> level;
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;
    // Debug: a menu panel to open over the level as it starts.
    std::optional<std::string> openPanel;
    // Show the first-time tutorial even with --level.
    bool tutorial = false;
    // Debug: the scene to start in.
    std::optional<std::string> scene;
    double afterSeconds = 1.0;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    long frameStats = 0;
    int msaa = -1;  // -1: chosen by the host for the graphics driver
    float frameTime = 0.f;                 // fixed seconds per frame; 0 for real time
    std::optional<unsigned> seed;          // of the shared random generator
    std::vector<std::string> presses;      // "KEY@SECONDS[+HOLD]"
};

// Reads the arguments (without the program's name). Nothing when the game
// goes on; otherwise the exit status, with --help printed to `out` (0) or the
// fault told on `err` (2).
std::optional<int> ParseGameArguments(const std::vector<std::string>& args, GameOptions& options, std::ostream& out,
                                      std::ostream& err);
