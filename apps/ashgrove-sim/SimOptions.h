#pragma once
// Command line of ashgrove-sim.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct SimOptions {
    int level = 1;
    bool levelGiven = false;
    // The scene to start in ("Gameplay" unless given).
    std::optional<std::string> scene;
    // A menu panel to open over the level as it starts.
    std::optional<std::string> openPanel;
    std::optional<std::string> mapFile;
    std::optional<double> seconds;
    std::optional<long> frames;
    unsigned seed = 1;
    std::optional<std::string> dataDir;
    float frameTime = 1.f / 60.f;
    // Moves to play, "R R U L": each held until its step ends, then let go.
    std::optional<std::string> moves;
    // The mixer's output of the whole run, written as a 16-bit WAV file.
    std::optional<std::string> audioOut;
    // Write every generated sound as "<dir>/<name>.wav" and stop.
    std::optional<std::string> dumpClips;
    // Timed device events, one per line (see SimScript.h).
    std::optional<std::string> script;
};

// The longest run asked for, in seconds or frames: a run always ends.
inline constexpr double kMaxSimSeconds = 86400.0;
inline constexpr long kMaxSimFrames = 100'000'000;

// Reads the arguments (without the program's name). Nothing when the run
// goes on; otherwise the exit status, with --help printed to `out` (0) or the
// fault told on `err` (2).
std::optional<int> ParseSimArguments(const std::vector<std::string>& args, SimOptions& options, std::ostream& out,
                                     std::ostream& err);
