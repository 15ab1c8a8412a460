#include "SimOptions.h"

#include <cmath>

#include "tools/cli/NumberArgs.h"

using Cli::ParseNumber;

const char* SimUsage() {
    return "usage: ashgrove-sim [--level N] [--map FILE.csv] [--seconds T | --frames N] [--seed S]\n"
           "                    [--data-dir DIR] [--frame-time SECONDS] [--moves \"R R U L\"] [--script FILE]\n"
           "                    [--audio-out FILE.wav] [--dump-clips DIR] [--scene NAME] [--open-panel NAME]\n"
           "Runs the \"Gameplay\" scene of level N without a window or sound card at a fixed frame\n"
           "time and prints what happened as one JSON object.\n"
           "  --level N        level number to play (default 1)\n"
           "  --scene NAME     start in this scene instead: \"MainMenu\", \"LevelsMenu\" or \"Gameplay\";\n"
           "                   a menu keeps the stored progress's level unless --level is given;\n"
           "                   scripted touches press the menus' buttons, and the JSON's \"buttons\"\n"
           "                   lists the scene's buttons with their captions and screen centres\n"
           "  --open-panel NAME  open an in-level panel as the level starts: pause, options, audio, levels,\n"
           "                   gameover or win (three stars); the JSON's \"menus\" lists the panels shown,\n"
           "                   the selected widget, the time scale and whether play runs\n"
           "  --map FILE.csv   build the level with this colour map instead of the shipped one\n"
           "  --seconds T      run T seconds of game time (default 1)\n"
           "  --frames N       run N frames\n"
           "  --seed S         seed of the shared random generator (default 1)\n"
           "  --data-dir DIR   folder of the stored settings (default: a fresh temporary folder)\n"
           "  --frame-time S   seconds per frame (default 1/60)\n"
           "  --moves \"R U\"    play these moves (U, D, L, R = keys W, S, A, D): each is pressed and\n"
           "                   held until its step completes or is refused, then released, then the\n"
           "                   avatar is left to stand still and keys on their way reach their\n"
           "                   locks; --seconds or --frames then count from\n"
           "                   the last move (default 0 after moves)\n"
           "  --audio-out FILE.wav  write the mixer's output of the whole run (level music, effects)\n"
           "                   as a 16-bit stereo 48 kHz WAV file; the JSON gains \"audio\" with its\n"
           "                   length, peak and loudness\n"
           "  --dump-clips DIR write every generated sound as DIR/<name>.wav, print them as JSON\n"
           "                   (length, peak, loudness, whether it loops) and stop without a run\n"
           "Exit status: 0 after a run, 2 for bad arguments or an unreadable file.\n";
}

SimParse ParseSimArguments(const std::vector<std::string>& args) {
    SimParse r;
    auto& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--level") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.level)) return r.error = "--level takes a whole number, not \"" + v + "\"", r;
            o.levelGiven = true;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--scene needs a scene name", r;
            o.scene = v;
        } else if (a == "--open-panel") {
            if (!value(v)) return r;
            o.openPanel = v;
        } else if (a == "--map") {
            if (!value(v)) return r;
            o.mapFile = v;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            double s = 0;
            if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0)
                return r.error = "--seconds takes a number of seconds of 0 or more, not \"" + v + "\"", r;
            o.seconds = s;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            long n = 0;
            if (!ParseNumber(v, n) || n < 0) return r.error = "--frames takes a whole number of 0 or more, not \"" + v + "\"", r;
            o.frames = n;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.seed)) return r.error = "--seed takes a whole number of 0 or more, not \"" + v + "\"", r;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            o.dataDir = v;
        } else if (a == "--audio-out") {
            if (!value(v)) return r;
            o.audioOut = v;
        } else if (a == "--dump-clips") {
            if (!value(v)) return r;
            o.dumpClips = v;
        } else if (a == "--frame-time") {
            if (!value(v)) return r;
            double s = 0;
            if (!ParseNumber(v, s) || !(s > 0 && s <= 1))
                return r.error = "--frame-time takes seconds between 0 and 1, not \"" + v + "\"", r;
            o.frameTime = static_cast<float>(s);
        } else if (a == "--script") {
            if (!value(v)) return r;
            o.script = v;
        } else if (a == "--moves") {
            if (!value(v)) return r;
            o.moves = v;
        } else {
            r.error = "unknown argument \"" + a + "\"";
            return r;
        }
    }
    if (o.seconds && o.frames) r.error = "give --seconds or --frames, not both";
    return r;
}
