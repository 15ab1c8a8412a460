/*
 * Turns a command line into one of three jobs on levels and an exit status. The options are parsed
 * into one Arguments value, the game's content is registered, and control goes to RunSolve,
 * RunHint or RunCheck. Solve and hint get a single board from SourceBoard, which also chooses the
 * exit status when there is none. Check picks a list of levels and hands them one by one to
 * CheckLevel, which lints the map, solves it by the rules and plays routes in the scene, so that
 * rules and scene are held against each other. Results go to `out`, bad arguments and unreadable
 * sources to `err`.
 */
#include "tools/levels/LevelCheckCommand.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>
#include <set>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/level/LevelAssets.h"
#include "game/rules/Solver.h"
#include "game/rules/level/LevelBoard.h"
#include "tools/levels/LevelLint.h"
#include "tools/levels/LevelMeasures.h"
#include "tools/levels/LevelReplay.h"
#include "tools/levels/LevelSolveReport.h"

namespace {

using namespace Ashgrove::Rules;

// One value serves all three commands. An option that the chosen command does not register leaves
// its field at the default given here.
struct Arguments {
    std::string command = "check";
    std::vector<int> levels;  // check: positional numbers, then --level
    // Kept apart from `levels` so that the positional numbers and --level each bind to a vector of
    // their own. RunLevelCheck appends these after parsing: "check 5 --level 3" checks 5, then 3.
    std::vector<int> flagged;
    std::optional<int> level; // solve, hint
    // Unset means the level's own map. In check it replaces the map of the one level named; in
    // solve and hint it stands in place of a level number.
    std::optional<std::string> map;
    // In check, a route to replay instead of the recorded one; in hint, the inputs already played.
    std::optional<std::string> moves;
    std::optional<int> parts;
    // Read only together with --map in solve and hint. A level brings its own map settings, in
    // check even when --map replaces its map.
    std::string legend = "Default";
    bool json = false;
    bool summary = false;
    // Taken from SolveOptions, so leaving --budget out gives the solver its own default limit.
    size_t budget = SolveOptions{}.stateBudget;
};

// The commands and their options; `a` receives the values.
void Describe(CLI::App& app, Arguments& a) {
    // The options added below hold references to the fields of `a`, so `a` has to live until `app`
    // has parsed for the last time.
    app.description(
        "Proves and measures levels: lints their colour maps, solves them exactly with the rules of the game,\n"
        "and replays routes in the real scene, headless.");
    // Zero or one command: two commands in one call are a parse error.
    app.require_subcommand(0, 1);

    CLI::App* check = app.add_subcommand("check", "Lint, solve and replay levels (every level of the chain by default).");
    check->add_option("N", a.levels, "level numbers");
    check->add_option("--level", a.flagged, "a level to check (may be repeated)");
    // ExistingFile makes a missing file a parse error before any level is loaded. A file that
    // exists but cannot be read gets past it, which is why the readers further down still test
    // their result.
    check->add_option("--map", a.map, "check this colour map under the one level's record")->check(CLI::ExistingFile);
    check->add_option("--moves", a.moves, "replay this route instead of the one in Data/solutions.json");
    check->add_option("--budget", a.budget, "states the solver may search (default 2000000)")->check(CLI::PositiveNumber);
    check->add_flag("--summary", a.summary,
                    "print per level: size, minimum inputs, dead ends, parts left, pieces needed, star times");

    // Both commands take their board from the same options, so they are described once; only the
    // texts and the last option differ.
    for (const char* name : {"solve", "hint"}) {
        // Compared as std::string because `name` is a plain character pointer, and == on that
        // would compare addresses.
        const bool solve = std::string(name) == "solve";
        CLI::App* sub = app.add_subcommand(
            name, solve ? "The solver's report on one level: solvable, minimum, an optimal route, how many, parts left "
                          "at the flag, whether the wax budget and each piece, key and pad pair matter, dead ends."
                        : "The next input that wins fastest from where --moves lead, as JSON; or how many undos back "
                          "the nearest winnable position is.");
        CLI::Option* level = sub->add_option("--level", a.level, "a shipped level");
        CLI::Option* map = sub->add_option("--map", a.map, "a colour map file")->check(CLI::ExistingFile);
        // A board has one source, so giving both --level and --map is a parse error. That neither
        // was given is tested in RunLevelCheck.
        level->excludes(map);
        map->excludes(level);
        sub->add_option("--legend", a.legend, "the map settings a --map is read with (default Default)");
        sub->add_option("--parts", a.parts, "play with this many body parts instead of the avatar's 10")
            ->check(CLI::Range(1, 250));
        sub->add_option("--budget", a.budget, "states the solver may search (default 2000000)")->check(CLI::PositiveNumber);
        if (solve)
            sub->add_flag("--json", a.json, "one JSON object instead of text");
        else
            sub->add_option("--moves", a.moves, "the inputs played so far, e.g. \"R R U\"")->required();
    }
}

// Builds a parser of its own that never parses anything, just to print its help. The names in the
// loop must match the commands made in Describe, since get_subcommand throws on a name it does not
// know.
std::string Usage() {
    Arguments a;
    CLI::App app("ashgrove-levels", "ashgrove-levels");
    Describe(app, a);
    std::string text = app.help();
    for (const char* name : {"check", "solve", "hint"}) text += "\n" + app.get_subcommand(name)->help();
    return text +
           "\nWithout a command, check is meant. Exit status: 0 done (check: every level passed), 1 a level\n"
           "failed its check or a map could not be read, 2 bad arguments.\n";
}

// The board to solve for solve and hint: a shipped level, or a map file
// under a legend.
std::optional<Board> SourceBoard(const Arguments& a, std::ostream& err, int& status) {
    // The status belongs to the result: 0 with a board, and 1 or 2 with none. The message has been
    // written to `err` by then, so callers just return the status.
    status = 0;
    std::string error;
    std::optional<Board> board;
    Engine::LogCapture quiet;
    if (a.map) {
        // Looked up before the file is read. An unknown legend name is a bad argument and gives 2,
        // while trouble with the map itself gives 1.
        const MapGeneratorSettings* legend = LevelAssets::Shipped().FindLegend(a.legend);
        if (!legend) {
            err << "ashgrove-levels: there are no map settings \"" << a.legend << "\"\n";
            status = 2;
            return std::nullopt;
        }
        std::optional<std::string> text = Engine::ReadFile(*a.map);
        if (!text) {
            err << "ashgrove-levels: cannot read the colour map \"" << *a.map << "\"\n";
            status = 1;
            return std::nullopt;
        }
        const ColorMapData map = ParseColorMap(*text);
        // A file can be readable and still yield no cell, so emptiness is refused here with its
        // own message before a board is built.
        if (map.rows <= 0 || map.columns <= 0) {
            err << "ashgrove-levels: the colour map \"" << *a.map << "\" holds no cell\n";
            status = 1;
            return std::nullopt;
        }
        try {
            // An exception from building the board is turned into a message and status 1, so a bad
            // map file does not end the program.
            board = BoardFromColorMap(map, *legend);
        } catch (const std::exception& e) {
            err << "ashgrove-levels: " << *a.map << ": " << e.what() << "\n";
            status = 1;
            return std::nullopt;
        }
    } else {
        // Tested apart from BoardForLevel so that a number nobody has (status 2) is told from a
        // level whose board cannot be built (status 1). `*a.level` relies on RunLevelCheck having
        // refused a call with neither source.
        if (!LevelAssets::Shipped().FindLevel(*a.level)) {
            err << "ashgrove-levels: there is no level " << *a.level << "\n";
            status = 2;
            return std::nullopt;
        }
        board = BoardForLevel(*a.level, &error);
        if (!board) {
            err << "ashgrove-levels: level " << *a.level << ": " << error << "\n";
            status = 1;
            return std::nullopt;
        }
    }
    // Done after both branches, so --parts applies to a shipped level and to a map file alike.
    if (a.parts) board = board->WithParts(*a.parts);
    return board;
}

// What the lint says of the map that solve reads: errors, then warnings.
std::vector<std::string> LintOfSource(const Arguments& a) {
    // Finds the same source as SourceBoard a second time, because the lint needs the colour map
    // and its legend and not the finished board.
    std::vector<std::string> out;
    Engine::LogCapture quiet;
    const MapGeneratorSettings* legend = nullptr;
    std::optional<std::string> text;
    if (a.map) {
        legend = LevelAssets::Shipped().FindLegend(a.legend);
        text = Engine::ReadFile(*a.map);
    } else if (const LevelSettings* level = LevelAssets::Shipped().FindLevel(*a.level)) {
        legend = level->MapSettings();
        text = Engine::Resources::LoadText(level->MapName());
    }
    // With no legend or no text there is nothing to lint, and the list stays empty instead of
    // reporting an error. RunSolve calls this only once SourceBoard has succeeded.
    if (!legend || !text) return out;
    const LintResult lint = LintLevelMap(ParseColorMap(*text), *legend);
    out = lint.errors;
    for (const std::string& w : lint.warnings) out.push_back("warning: " + w);
    return out;
}

// Gathers the lint and the report's warnings into one list, then prints it with the report. The
// status is 0 for an unsolvable board too: the report is the answer, and only a missing board is a
// failure.
int RunSolve(const Arguments& a, std::ostream& out, std::ostream& err) {
    int status = 0;
    std::optional<Board> board = SourceBoard(a, err, status);
    if (!board) return status;
    SolveOptions options;
    options.stateBudget = a.budget;
    const LevelReport report = SolveLevel(*board, options);
    std::vector<std::string> lint = LintOfSource(a);
    for (const std::string& w : SolveReportWarnings(*board, report)) lint.push_back("warning: " + w);
    if (a.json) {
        auto j = SolveReportJson(*board, report);
        // The lint goes inside the object, so `out` carries one JSON value and a program can parse
        // the whole output.
        j["lint"] = lint;
        out << j.dump(2) << "\n";
    } else {
        for (const std::string& line : lint) out << line << "\n";
        for (const std::string& line : SolveReportLines(*board, report)) out << line << "\n";
    }
    return 0;
}

// Plays the given inputs on the board by the rules alone, without the scene, and asks the solver
// for the next input from the state they lead to.
int RunHint(const Arguments& a, std::ostream& out, std::ostream& err) {
    std::string error;
    // Parsed before the board is built, so an unreadable route is reported as a bad argument
    // whatever state the level is in. The option is required for hint, so the value is present.
    const auto moves = ParseRoute(*a.moves, &error);
    if (!moves) {
        err << "ashgrove-levels: --moves: " << error << "\n";
        return 2;
    }
    int status = 0;
    std::optional<Board> board = SourceBoard(a, err, status);
    if (!board) return status;
    SolveOptions options;
    options.stateBudget = a.budget;
    const State state = StateAfterInputs(*board, *moves);
    out << HintJson(*board, state, NextInput(*board, state, options)).dump(2) << "\n";
    return 0;
}

// The outcome of one replay: `line` is the end of a sentence that CheckLevel starts with the
// route, and `replay` keeps the figures it compares with the solver's.
struct RouteCheck {
    bool ok = false;
    std::string line;
    ReplayResult replay;
};

// Plays a route in the real scene and puts the result into words. `ok` is true only for a replay
// that ran without an error and won.
RouteCheck ReplayInScene(const LevelSettings& level, const std::vector<Direction>& route,
                         const std::optional<std::string>& mapText) {
    RouteCheck c;
    std::vector<char> moves;
    for (Direction d : route) moves.push_back(ToChar(d));
    {
        Engine::LogCapture quiet;  // the scene's own log is not the checker's output
        c.replay = ReplayRoute(level.Number(), moves, mapText);
    }
    const ReplayResult& r = c.replay;
    if (!r.error.empty()) {
        c.line = r.error;
    } else if (!r.won) {
        // Adding a half before the cast rounds to the nearest tile: 2.98 becomes 3.48 and then 3,
        // where the bare cast would give 2.
        c.line = "does not win: it ends at (" + std::to_string(static_cast<int>(r.position.x + 0.5f)) + ", " +
                 std::to_string(static_cast<int>(r.position.z + 0.5f)) + ") with " + std::to_string(r.remainingParts) +
                 " of " + std::to_string(r.totalParts) + " parts";
    } else {
        c.ok = true;
        c.line = "wins in " + std::to_string(r.winningMoves) + " inputs with " + std::to_string(r.remainingParts) +
                 " of " + std::to_string(r.totalParts) + " parts left at the flag, " + std::to_string(r.stars) +
                 " stars";
    }
    return c;
}

// Lints one level, solves it, replays the solver's route and the recorded
// one; prints what it found.
bool CheckLevel(const LevelSettings& level, LevelPlace place, const std::optional<std::string>& mapText,
                const std::optional<std::string>& routeText, const SolveOptions& options, bool summary,
                std::ostream& out) {
    // Each line starts with the level's name, so the output of a run over many levels can be
    // searched by level.
    const std::string name = "level " + level.MapName();
    std::optional<std::string> text = mapText ? mapText : Engine::Resources::LoadText(level.MapName());
    if (!text) {
        out << name << ": FAIL: its colour map \"" << level.MapName() << "\" does not exist\n";
        return false;
    }
    if (!level.MapSettings()) {
        out << name << ": FAIL: no map settings\n";
        return false;
    }
    // From here on most faults only clear `ok` and the checks go on, so one run shows as much as
    // it can. The returns above and the one for an unbuildable board print their own FAIL line.
    bool ok = true;
    ColorMapData map;
    {
        Engine::LogCapture log;
        // The reader reports a cell it cannot read only in the log, so the log is captured and its
        // Info lines are turned into failures of this level.
        map = ParseColorMap(*text);
        for (const auto& line : log.Lines()) {
            if (line.level != Engine::LogLevel::Info) continue;  // the reader's unreadable cells
            out << name << ": unreadable cell: " << line.text << "\n";
            ok = false;
        }
    }
    LintResult lint;
    {
        Engine::LogCapture quiet;
        lint = LintLevelMap(map, *level.MapSettings());
    }
    for (const auto& e : lint.errors) out << name << ": " << e << "\n";
    for (const auto& w : lint.warnings) out << name << ": warning: " << w << "\n";
    ok = ok && lint.Clean();

    std::optional<int> minimum;
    std::optional<LevelMeasures> measures;
    // Solving is skipped when the map has already failed, but the recorded route is still replayed
    // further down.
    if (ok) {
        std::string error;
        std::optional<Board> board;
        {
            Engine::LogCapture quiet;
            // Gets the text that was just linted, so with --map the board comes from that file and
            // not from the level's shipped map.
            board = BoardForLevel(level, &error, text);
        }
        if (!board) {
            out << name << ": FAIL: " << error << "\n";
            return false;
        }
        const LevelReport report = SolveLevel(*board, options);
        // Set as soon as there is a report, even for an unsolvable level, so the design rules and
        // the summary below still see it.
        measures = MeasuresFromReport(*board, report);
        for (const std::string& line : SolveReportLines(*board, report)) out << name << ": " << line << "\n";
        for (const std::string& w : SolveReportWarnings(*board, report)) out << name << ": warning: " << w << "\n";
        if (!report.solvable) {
            ok = false;
        } else {
            // Stays empty when the level was not solved, which turns off the comparison with the
            // recorded route below.
            minimum = report.minMoves;
            const RouteCheck c = ReplayInScene(level, report.route, mapText);
            out << name << ": the solver's route \"" << FormatRoute(report.route) << "\" " << c.line << "\n";
            if (!c.ok) ok = false;
            // A route that wins in both worlds must also win alike. If the rules say 12 inputs
            // with 4 parts left and the scene wins after 12 with 3, the two have drifted apart and
            // the level fails.
            if (c.ok && (c.replay.winningMoves != report.minMoves || c.replay.remainingParts != report.partsLeft)) {
                out << name << ": FAIL: the rules and the scene disagree: the rules win in " << report.minMoves
                    << " inputs with " << report.partsLeft << " parts left\n";
                ok = false;
            }
        }
    }

    // A route from --moves takes the place of the recorded one, also in the messages and in
    // DesignProblems.
    std::optional<std::string> route = routeText ? routeText : ShippedRoute(level.Number());
    if (!route) {
        out << name << ": no winning route recorded in Data/solutions.json\n";
        ok = false;
    } else {
        std::string error;
        const auto moves = ParseRoute(*route, &error);
        if (!moves) {
            out << name << ": the route is unreadable: " << error << "\n";
            ok = false;
        } else {
            const RouteCheck c = ReplayInScene(level, *moves, mapText);
            out << name << ": the recorded route \"" << *route << "\" " << c.line << "\n";
            if (!c.ok) ok = false;
            // A route of 14 inputs that wins on the 12th gives a warning about 2 inputs. The test
            // also keeps the unsigned subtraction from going below zero.
            if (c.ok && static_cast<size_t>(c.replay.winningMoves) < moves->size())
                out << name << ": warning: the recorded route goes on for "
                    << moves->size() - static_cast<size_t>(c.replay.winningMoves)
                    << " inputs after the win; they are not part of it\n";
            // Compares the inputs up to the win and not the length of the route, so inputs after
            // the flag are not counted twice as a fault.
            if (c.ok && minimum && c.replay.winningMoves > *minimum)
                out << name << ": warning: the recorded route takes " << c.replay.winningMoves
                    << " inputs, the minimum is " << *minimum << "\n";
        }
    }
    // What the level set asks of each level: star times by the rule, an
    // optimal recorded route, every element needed, the worlds' curve.
    // A map still being drawn (--map) is measured but not yet held to them.
    if (measures && !mapText) {
        for (const std::string& p : DesignProblems(level, *measures, place, route)) {
            out << name << ": FAIL: " << p << "\n";
            ok = false;
        }
    }
    if (measures && summary) PrintSummaryLine(out, level, *measures, place);
    for (const auto& n : lint.notes) out << name << ": " << n << "\n";
    out << name << ": " << (ok ? "ok" : "FAIL") << "\n";
    return ok;
}

// Decides which levels to check and in which order, then runs them all. Returns 0 if all passed, 1
// if one failed or no record was read, and 2 when the choice of levels or the map file is at
// fault.
int RunCheck(const Arguments& a, const Engine::LogCapture& loading, std::ostream& out, std::ostream& err) {
    LevelAssets& assets = LevelAssets::Shipped();
    std::vector<const LevelSettings*> levels;
    // Checking nothing is no pass: the records themselves are broken.
    if (assets.Levels().empty()) {
        for (const Engine::LogLine& line : loading.Lines())
            if (line.level == Engine::LogLevel::Warning) err << "ashgrove-levels: " << line.text << "\n";
        err << "ashgrove-levels: no level record could be read\n";
        return 1;
    }
    if (a.levels.empty()) {
        // Checking nothing is no pass: the records themselves are broken.
        if (assets.Levels().empty()) {
            for (const Engine::LogLine& line : loading.Lines())
                if (line.level == Engine::LogLevel::Warning) err << "ashgrove-levels: " << line.text << "\n";
            err << "ashgrove-levels: no level record could be read\n";
            return 1;
        }
        // The chain from the first level, then any record it does not reach.
        std::set<const LevelSettings*> seen;
        // insert().second is false for a record already seen, which ends the walk on a looping
        // chain: 1, 2, 3 and back to 2 gives 1, 2, 3.
        for (const LevelSettings* l = assets.FirstLevel(); l && seen.insert(l).second; l = l->NextLevel())
            levels.push_back(l);
        for (const LevelSettings* l : assets.Levels())
            if (seen.insert(l).second) levels.push_back(l);
    } else {
        // Numbers are taken as given and repeats are kept, so "3 3" is two levels and is refused
        // together with --map. One unknown number stops the run before any level is checked.
        for (int n : a.levels) {
            const LevelSettings* l = assets.FindLevel(n);
            if (!l) {
                err << "ashgrove-levels: there is no level " << n << "\n";
                return 2;
            }
            levels.push_back(l);
        }
    }
    if ((a.map || a.moves) && levels.size() != 1) {
        err << "ashgrove-levels: --map and --moves need exactly one level\n";
        return 2;
    }
    std::optional<std::string> mapText;
    if (a.map) {
        // Read once and passed on as text, so the lint, the solver and the scene all work from the
        // same contents.
        mapText = Engine::ReadFile(*a.map);
        if (!mapText) {
            err << "ashgrove-levels: cannot read the colour map \"" << *a.map << "\"\n";
            return 2;
        }
    }
    // A loop is only a warning and does not change the exit status.
    if (auto loop = LintLevelChain(assets)) out << "levels: warning: " << *loop << "\n";
    SolveOptions options;
    options.stateBudget = a.budget;
    // A level's world is its place in the chain, six levels a world.
    std::vector<const LevelSettings*> chain;
    {
        // Walked again because `levels` may hold just the numbers asked for, or records outside
        // the chain, and a level's place must not depend on what was asked.
        std::set<const LevelSettings*> seen;
        for (const LevelSettings* l = assets.FirstLevel(); l && seen.insert(l).second; l = l->NextLevel())
            chain.push_back(l);
    }
    // Index 7 in the chain is world 7 / 6 + 1 = 2, place 7 % 6 + 1 = 2. A record the chain does
    // not reach keeps the values LevelPlace starts with.
    auto placeOf = [&](const LevelSettings* l) {
        LevelPlace p;
        for (size_t i = 0; i < chain.size(); ++i)
            if (chain[i] == l) {
                p.world = static_cast<int>(i / 6) + 1;
                p.indexInWorld = static_cast<int>(i % 6) + 1;
            }
        return p;
    };
    bool all = true;
    // CheckLevel stands to the left of && so that it runs for every level; the other way round,
    // the first failure would silence the rest.
    for (const LevelSettings* l : levels)
        all = CheckLevel(*l, placeOf(l), mapText, a.moves, options, a.summary, out) && all;
    return all ? 0 : 1;
}

}  // namespace

// Gives callers outside this unit the text that --help prints.
std::string LevelCheckUsage() { return Usage(); }

// Parses, fills in the default command, loads the content and hands over to the command's
// function. The streams are parameters, so a caller can collect the output and read the status
// without starting a process.
int RunLevelCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Arguments a;
    CLI::App app("ashgrove-levels", "ashgrove-levels");
    Describe(app, a);
    std::vector<std::string> given = args;
    // No command: check, as before there were commands.
    const bool help = !given.empty() && (given[0] == "--help" || given[0] == "-h");
    if (!help && (given.empty() || (given[0] != "check" && given[0] != "solve" && given[0] != "hint")))
        given.insert(given.begin(), "check");
    try {
        // CLI11's parse for a vector takes the arguments from the back, so they must be handed
        // over in reverse.
        std::vector<std::string> reversed(given.rbegin(), given.rend());
        // CallForHelp is itself a ParseError, so its handler has to come first or asking for help
        // would end with status 2.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // Holds the commands met on the command line, so "solve --help" prints the help of solve
        // and returns at once; with none, the general text follows.
        for (CLI::App* sub : app.get_subcommands()) {
            out << sub->help();
            return 0;
        }
        out << Usage();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "ashgrove-levels: " << e.what() << "\n" << "Run ashgrove-levels --help for the commands and options.\n";
        return 2;
    }
    for (CLI::App* sub : app.get_subcommands()) a.command = sub->get_name();
    a.levels.insert(a.levels.end(), a.flagged.begin(), a.flagged.end());
    // Either source will do, but one is needed: SourceBoard reads `*a.level` whenever there is no
    // map.
    if ((a.command == "solve" || a.command == "hint") && !a.level && !a.map) {
        err << "ashgrove-levels: " << a.command << " needs --level N or --map FILE.csv\n";
        return 2;
    }
    // What the records' reader finds wrong is shown when no level is left.
    Engine::LogCapture loading;
    // `loading` is declared above so that it catches what these two calls log. Shipped() is called
    // here for its loading alone, and its result is dropped.
    Content::RegisterAll();
    LevelAssets::Shipped();
    if (a.command == "solve") return RunSolve(a, out, err);
    if (a.command == "hint") return RunHint(a, out, err);
    return RunCheck(a, loading, out, err);
}
