#include "GameOptions.h"

#include <cmath>

#include "tools/cli/NumberArgs.h"

using Cli::ParseNumber;

const char* GameUsage() {
    return "usage: ashgrove [--level N] [--data-dir DIR] [--width W] [--height H] [--fullscreen]\n"
           "                [--no-vsync] [--msaa N] [--screenshot FILE.png [--after-seconds T]] [--frame-stats N]\n"
           "                [--press KEY@T[+HOLD]]... [--frame-time S] [--seed S] [--open-panel NAME] [--scene NAME]\n"
           "                [--tutorial]\n"
           "Opens the game window.\n"
           "  --level N          play level N straight away (default: start at the main menu)\n"
           "  --data-dir DIR     folder of the stored settings and F12 screenshots\n"
           "                     (default: $ASHGROVE_DATA_DIR, else $XDG_DATA_HOME/ashgrove)\n"
           "  --width W          window width in screen units (default 1280)\n"
           "  --height H         window height in screen units (default 720)\n"
           "  --fullscreen       start in fullscreen (F11 switches at any time)\n"
           "  --no-vsync         do not wait for the display; the loop still keeps to 60 frames a second\n"
           "  --msaa N           samples per pixel for smooth edges: 0, 2, 4 or 8 (default 4, or 0 on a\n"
           "                     software renderer; fewer where the driver offers fewer)\n"
           "  --screenshot FILE  write a PNG of the window once T seconds of game time have passed, then exit\n"
           "  --after-seconds T  seconds of game time before the screenshot (default 1; 0 for the first frame)\n"
           "  --frame-stats N    play N frames without pacing, print frame timings as JSON and exit\n"
           "  --press KEY@T      press KEY (as SDL names keys: Up, Left, W, Space, Escape) once T seconds\n"
           "                     of game time have passed, for HOLD seconds (default 0.1); repeatable\n"
           "  --frame-time S     every frame advances the game by S seconds, so a run shows the same\n"
           "                     frames every time (default: real time)\n"
           "  --seed S           seed of the shared random generator (themes, effects); default: new each run\n"
           "  --open-panel NAME  open a menu panel over the level as it starts: pause, options, audio,\n"
           "                     levels, gameover or win (three stars); for screenshots\n"
           "  --scene NAME       start in this scene: MainMenu, LevelsMenu or Gameplay\n"
           "  --tutorial         show the first-time tutorial (until finished) also with --level; without\n"
           "                     --level it shows on the first level played\n"
           "  --help             print this text\n"
           "Keys: F11 fullscreen, F12 screenshot into the data folder, F1 developer overlay.\n"
           "Exit status: 0 when the window closed normally, 1 when it could not open, 2 for bad arguments.\n";
}

GameParse ParseGameArguments(const std::vector<std::string>& args) {
    GameParse r;
    auto& o = r.options;
    bool haveAfter = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        auto value = [&]() {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        auto size = [&](int& out) {
            if (!value()) return false;
            if (!ParseNumber(v, out) || out < 64 || out > 16384) {
                r.error = a + " takes a whole number of pixels from 64 to 16384, not \"" + v + "\"";
                return false;
            }
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--level") {
            int n = 0;
            if (!value()) return r;
            if (!ParseNumber(v, n) || n < 1) return r.error = "--level takes a level number of 1 or more, not \"" + v + "\"", r;
            o.level = n;
        } else if (a == "--data-dir") {
            if (!value()) return r;
            if (v.empty()) return r.error = "--data-dir needs a folder", r;
            o.dataDir = v;
        } else if (a == "--screenshot") {
            if (!value()) return r;
            if (v.empty()) return r.error = "--screenshot needs a file name", r;
            o.screenshot = v;
        } else if (a == "--after-seconds") {
            if (!value()) return r;
            double s = 0;
            if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0)
                return r.error = "--after-seconds takes a number of seconds of 0 or more, not \"" + v + "\"", r;
            o.afterSeconds = s;
            haveAfter = true;
        } else if (a == "--width") {
            if (!size(o.width)) return r;
        } else if (a == "--height") {
            if (!size(o.height)) return r;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--no-vsync") {
            o.vsync = false;
        } else if (a == "--msaa") {
            if (!value()) return r;
            if (!ParseNumber(v, o.msaa) || (o.msaa != 0 && o.msaa != 2 && o.msaa != 4 && o.msaa != 8))
                return r.error = "--msaa takes 0, 2, 4 or 8, not \"" + v + "\"", r;
        } else if (a == "--press") {
            if (!value()) return r;
            o.presses.push_back(v);
        } else if (a == "--frame-time") {
            if (!value()) return r;
            if (!ParseNumber(v, o.frameTime) || !std::isfinite(o.frameTime) || o.frameTime <= 0.f || o.frameTime > 1.f)
                return r.error = "--frame-time takes seconds above 0 and at most 1, not \"" + v + "\"", r;
        } else if (a == "--seed") {
            unsigned seed = 0;
            if (!value()) return r;
            if (!ParseNumber(v, seed)) return r.error = "--seed takes a whole number of 0 or more, not \"" + v + "\"", r;
            o.seed = seed;
        } else if (a == "--open-panel") {
            if (!value()) return r;
            o.openPanel = v;
        } else if (a == "--tutorial") {
            o.tutorial = true;
        } else if (a == "--scene") {
            if (!value()) return r;
            o.scene = v;
        } else if (a == "--frame-stats") {
            if (!value()) return r;
            if (!ParseNumber(v, o.frameStats) || o.frameStats < 1)
                return r.error = "--frame-stats takes a number of frames of 1 or more, not \"" + v + "\"", r;
        } else {
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
    }
    if (haveAfter && !o.screenshot) r.error = "--after-seconds needs --screenshot";
    else if (o.screenshot && o.frameStats) r.error = "--screenshot and --frame-stats cannot be combined";
    return r;
}
