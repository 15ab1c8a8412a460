/*
 * Describes the command line to the parser by binding options to fields of the caller's
 * GameOptions. Parsing then writes straight into that object, and an option that is not given
 * leaves its field as it came in. Limits and rules between options are declared beside each
 * option, so a bad value ends in the parser's error and status rather than in the game.
 */
#include "GameOptions.h"

#include "platform/host/ScriptedInput.h"
#include "tools/cli/CliApp.h"

// args holds the words after the program name. An empty result means the game should go on;
// otherwise it is the exit status.
std::optional<int> ParseGameArguments(const std::vector<std::string>& args, GameOptions& o, std::ostream& out,
                                      std::ostream& err) {
    CLI::App app("Opens the game window.", "ashgrove");
    app.footer(
        "Keys: F11 fullscreen, F12 screenshot into the data folder, F1 developer overlay.\n"
        "Exit status: 0 when the window closed normally, 1 when it could not open, 2 for bad arguments.");
    Cli::AddNumber(app, "--level", o.level, 1, 1'000'000, "a level number",
                   "Play level N straight away (default: start at the main menu)");
    Cli::AddText(app, "--data-dir", o.dataDir, "a folder", "DIR",
                 "Folder of the stored settings and F12 screenshots (default: $ASHGROVE_DATA_DIR, "
                 "else $XDG_DATA_HOME/ashgrove)");
    Cli::AddNumber(app, "--width", o.width, 64, 16384, "a whole number of pixels",
                   "Window width in screen units (default 1280)");
    Cli::AddNumber(app, "--height", o.height, 64, 16384, "a whole number of pixels",
                   "Window height in screen units (default 720)");
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 switches at any time)");
    // A callback, because the presence of this flag has to store false.
    app.add_flag_callback(
        "--no-vsync", [&o] { o.vsync = false; }, "Do not wait for the display; the loop still keeps to 60 frames a second");
    app.add_option("--msaa", o.msaa,
                   "Samples per pixel for smooth edges: 0, 2, 4 or 8 (default 4, or 0 on a software renderer; "
                   "fewer where the driver offers fewer)")
        ->check(CLI::IsMember({0, 2, 4, 8}))
        ->type_name("N");
    // Kept for the two options below that refer to it: --after-seconds is refused without a
    // screenshot, --frame-stats together with one.
    CLI::Option* shot = Cli::AddText(app, "--screenshot", o.screenshot, "a file name", "FILE",
                                     "Write a PNG of the window once T seconds of game time have passed, then exit");
    Cli::AddNumber(app, "--after-seconds", o.afterSeconds, 0.0, 86400.0, "seconds",
                   "Seconds of game time before the screenshot (default 1; 0 for the first frame)")
        ->needs(shot);
    Cli::AddNumber(app, "--frame-stats", o.frameStats, 1L, 100'000'000L, "a number of frames",
                   "Play N frames without pacing, print frame timings as JSON and exit")
        ->excludes(shot);
    // Each --press takes exactly one value and repeats add up: Up@1 and Space@2+0.5 give two
    // entries, the second held from 2 to 2.5 seconds.
    app.add_option("--press", o.presses,
                   "Press KEY (as SDL names keys: Up, Left, W, Space, Escape) once T seconds of game time have "
                   "passed, for HOLD seconds (default 0.1); repeatable")
        ->type_name("KEY@T[+HOLD]")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                // Parsed only to accept or refuse the text. The key is dropped and o.presses keeps
                // the strings; an empty return means the value is good.
                Platform::ScriptedKey key;
                if (Platform::ParseScriptedKey(v, key)) return {};
                return "takes KEY@SECONDS or KEY@SECONDS+HOLD with a key name such as Up, not \"" + v + "\"";
            },
            "", ""))
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    // With 0.02, fifty frames make one second of game time however long they take to draw.
    Cli::AddNumber(app, "--frame-time", o.frameTime, 0.0001f, 1.f, "seconds",
                   "Every frame advances the game by S seconds, so a run shows the same frames every time "
                   "(default: real time)");
    // The upper limit is the largest 32-bit unsigned number.
    Cli::AddNumber(app, "--seed", o.seed, 0u, 4'294'967'295u, "a whole number",
                   "Seed of the shared random generator (themes, effects); default: new each run");
    app.add_option("--open-panel", o.openPanel,
                   "Open a menu panel over the level as it starts: pause, options, audio, levels, gameover, win "
                   "(three stars), controls or comfort; for screenshots")
        ->type_name("NAME");
    // The name is stored as given; the parser does not compare it with the listed scenes.
    app.add_option("--scene", o.scene, "Start in this scene: MainMenu, LevelsMenu or Gameplay")->type_name("NAME");
    app.add_flag("--tutorial", o.tutorial,
                 "Show the first-time tutorial (until finished) also with --level; without --level it shows on "
                 "the first level played");
    return Cli::Parse(app, args, out, err);
}
