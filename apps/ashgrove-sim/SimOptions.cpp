/*
 * Declares the command line and ties each option to a field of SimOptions, so parsing fills the
 * struct directly and an option left out keeps the field's default. Bounds and file checks sit
 * beside each option, and the parser turns a breach into an exit status. Only the parsed result
 * can tell whether a level was named, so that flag is set last.
 */
#include "SimOptions.h"

#include "tools/cli/CliApp.h"

std::optional<int> ParseSimArguments(const std::vector<std::string>& args, SimOptions& o, std::ostream& out,
                                     std::ostream& err) {
    CLI::App app(
        "Runs the \"Gameplay\" scene of level N without a window or sound card at a fixed frame time and prints "
        "what happened as one JSON object.",
        "ashgrove-sim");
    app.footer(
        "Time: --seconds, --frames and the times of a script count real (unscaled) time, frame by frame, so a run\n"
        "ends at its stated length even when the game is paused (time scale 0) or slowed. --seconds or --frames\n"
        "count from the end of the moves and of the script; without either a run with moves or a script stops\n"
        "once they are done, and a bare run lasts 1 second.\n"
        "Exit status: 0 after a run, 2 for bad arguments or an unreadable file.");
    // The option's handle is kept because the number alone cannot tell "--level 1" from the
    // default 1; its count is read after parsing.
    CLI::Option* level =
        Cli::AddNumber(app, "--level", o.level, -1'000'000, 1'000'000, "a level number", "Level number to play (default 1)");
    Cli::AddText(app, "--scene", o.scene, "a scene name", "NAME",
                 "Start in this scene instead: \"MainMenu\", \"LevelsMenu\" or \"Gameplay\"; a menu keeps the "
                 "stored progress's level unless --level is given; scripted touches press the menus' buttons, "
                 "and the JSON's \"buttons\" lists the scene's buttons with their captions and screen centres");
    // No check is attached to the panel's name, so parsing accepts whatever text is given.
    app.add_option("--open-panel", o.openPanel,
                   "Open an in-level panel as the level starts: pause, options, audio, levels, gameover or win "
                   "(three stars); the JSON's \"menus\" lists the panels shown, the selected widget, the time scale "
                   "and whether play runs")
        ->type_name("NAME");
    app.add_option("--map", o.mapFile, "Build the level with this colour map instead of the shipped one")
        ->check(Cli::ReadableFile())
        ->type_name("FILE.csv");
    // The field is optional instead of preset to 1, since the length meant by leaving it out
    // depends on whether moves or a script are given. The handle serves the exclusion below.
    CLI::Option* seconds = Cli::AddNumber(app, "--seconds", o.seconds, 0.0, kMaxSimSeconds, "seconds",
                                          "Run T seconds (default 1; 0 after moves or a script)");
    // Seconds and frames both set the run's length, so giving the two together is refused as a bad
    // argument.
    Cli::AddNumber(app, "--frames", o.frames, 0L, kMaxSimFrames, "a number of frames", "Run N frames")
        ->excludes(seconds);
    // The upper bound is 2^32 - 1, the largest value a 32-bit unsigned seed can hold.
    Cli::AddNumber(app, "--seed", o.seed, 0u, 4'294'967'295u, "a whole number",
                   "Seed of the shared random generator (default 1)");
    Cli::AddText(app, "--data-dir", o.dataDir, "a folder", "DIR",
                 "Folder of the stored settings (default: a fresh temporary folder)");
    // The lower bound stays above zero because time is counted frame by frame: with steps of 0 a
    // timed run would never reach its end. At 0.0001 one second takes 10,000 frames.
    Cli::AddNumber(app, "--frame-time", o.frameTime, 0.0001f, 1.f, "seconds", "Seconds per frame (default 1/60)");
    // The moves stay plain text here; ParseMoves turns them into directions and reports faults in
    // them.
    app.add_option("--moves", o.moves,
                   "Play these moves (U, D, L, R = keys W, S, A, D): each is tapped (pressed until the game takes "
                   "it, then let go), its step is left to complete or be refused, then the avatar is left to stand "
                   "still and keys on their way reach their locks")
        ->type_name("\"R R U L\"");
    app.add_option("--script", o.script,
                   "Timed device events, one per line: \"SECONDS key down d\", \"SECONDS pad button buttonSouth "
                   "down\", \"SECONDS touch begin 0 400 300\" ...; times in real seconds from the script's start")
        ->check(Cli::ReadableFile())
        ->type_name("FILE");
    Cli::AddText(app, "--audio-out", o.audioOut, "a file name", "FILE.wav",
                 "Write the mixer's output of the whole run (level music, effects) as a 16-bit stereo 48 kHz WAV "
                 "file; the JSON gains \"audio\" with its length, peak and loudness");
    Cli::AddText(app, "--dump-clips", o.dumpClips, "a folder", "DIR",
                 "Write every generated sound as DIR/<name>.wav, print them as JSON (length, peak, loudness, "
                 "whether it loops) and stop without a run");
    // Parsing has to follow the last declaration, or later options would be unknown. A status
    // here, for help as well as for a fault, ends the call before levelGiven is set.
    if (auto status = Cli::Parse(app, args, out, err)) return status;
    o.levelGiven = level->count() > 0;
    return std::nullopt;
}
