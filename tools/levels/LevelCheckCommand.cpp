#include "tools/levels/LevelCheckCommand.h"

#include <optional>
#include <ostream>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/level/LevelAssets.h"
#include "tools/cli/NumberArgs.h"
#include "tools/levels/LevelLint.h"
#include "tools/levels/LevelMeasures.h"
#include "tools/levels/LevelReplay.h"

namespace {

struct Arguments {
    std::vector<int> levels;
    std::optional<std::string> map;
    std::optional<std::string> moves;
    bool summary = false;
    bool help = false;
};

std::optional<Arguments> Parse(const std::vector<std::string>& args, std::ostream& err) {
    Arguments a;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                err << "ashgrove-levels: " << arg << " needs a value\n";
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else if (arg == "--summary") {
            a.summary = true;
        } else if (arg == "--level") {
            auto v = value();
            if (!v) return std::nullopt;
            int n = 0;
            if (!Cli::ParseNumber(*v, n)) {
                err << "ashgrove-levels: --level takes a level number, not \"" << *v << "\"\n";
                return std::nullopt;
            }
            a.levels.push_back(n);
        } else if (arg == "--map" || arg == "--moves") {
            auto v = value();
            if (!v) return std::nullopt;
            (arg == "--map" ? a.map : a.moves) = *v;
        } else {
            err << "ashgrove-levels: unknown argument " << arg << "\n";
            return std::nullopt;
        }
    }
    if ((a.map || a.moves) && a.levels.size() != 1) {
        err << "ashgrove-levels: --map and --moves need exactly one --level\n";
        return std::nullopt;
    }
    return a;
}

// Lints one level, solves it and replays its route; prints what it found.
bool CheckLevel(const LevelSettings& level, LevelPlace place, const std::optional<std::string>& mapText,
                const std::optional<std::string>& routeText, bool summary, std::ostream& out) {
    const std::string name = "level " + level.MapName();
    std::optional<std::string> text = mapText ? mapText : Engine::Resources::LoadText(level.MapName());
    if (!text) {
        out << name << ": FAIL: its colour map \"" << level.MapName() << "\" does not exist\n";
        return false;
    }
    bool ok = true;
    ColorMapData map;
    {
        Engine::LogCapture log;
        map = ParseColorMap(*text);
        for (const auto& line : log.Texts()) {
            out << name << ": unreadable cell: " << line << "\n";
            ok = false;
        }
    }
    if (!level.MapSettings()) {
        out << name << ": FAIL: no map settings\n";
        return false;
    }
    LintResult lint = LintLevelMap(map, *level.MapSettings());
    for (const auto& e : lint.errors) out << name << ": " << e << "\n";
    ok = ok && lint.Clean();

    std::optional<std::string> route = routeText ? routeText : ShippedRoute(level.Number());
    if (!route) {
        out << name << ": no winning route recorded in Data/solutions.json\n";
        ok = false;
    } else {
        std::string error;
        auto moves = ParseMoves(*route, error);
        if (!moves) {
            out << name << ": the route is unreadable: " << error << "\n";
            ok = false;
        } else {
            ReplayResult r;
            {
                Engine::LogCapture quiet;  // the scene's own log is not the checker's output
                r = ReplayRoute(level.Number(), *moves, mapText);
            }
            if (!r.error.empty()) {
                out << name << ": " << r.error << "\n";
                ok = false;
            } else if (!r.won) {
                out << name << ": the route \"" << *route << "\" does not win: it ends at (" << r.position.x << ", "
                    << r.position.z << ") with " << r.remainingParts << " of " << r.totalParts << " parts\n";
                ok = false;
            } else {
                out << name << ": won in " << moves->size() << " moves with " << r.remainingParts << " of "
                    << r.totalParts << " parts left, " << r.stars << " stars\n";
            }
        }
    }
    if (lint.Clean()) {
        std::string error;
        std::optional<LevelMeasures> measures = MeasureLevel(level, &error, mapText);
        if (!measures) {
            out << name << ": the solver cannot read the board: " << error << "\n";
            ok = false;
        } else {
            for (const std::string& p : DesignProblems(level, *measures, place, route)) {
                out << name << ": " << p << "\n";
                ok = false;
            }
            if (summary) PrintSummaryLine(out, level, *measures, place);
        }
    }
    for (const auto& n : lint.notes) out << name << ": " << n << "\n";
    out << name << ": " << (ok ? "ok" : "FAIL") << "\n";
    return ok;
}

}  // namespace

std::string LevelCheckUsage() {
    return "usage: ashgrove-levels [--level N]... [--summary]\n"
           "       ashgrove-levels --level N --map FILE.csv [--moves \"R U ...\"]\n"
           "\n"
           "Checks levels before they ship: one start, an end flag the start can reach, a\n"
           "walkable area closed by blocking tiles, teleporter pads in pairs, every key with\n"
           "its door; then replays the level's winning route (Assets/Data/solutions.json, or\n"
           "--moves) in the real scene and checks that it wins within the wax budget.\n"
           "--map checks a colour map being drawn, under level N's record.\n"
           "Each level is also solved: it must be winnable, its recorded route optimal, its\n"
           "star times those of the rule (the 3-star limit is the optimal route at one\n"
           "second a step, a quarter more and 3 s; the 2-star limit twice that and 5 s),\n"
           "every piece, key and pad pair needed; a world's first level takes ten inputs or\n"
           "fewer; later levels from the second world on need the budget to decide the\n"
           "route and two dead-end inputs at least.\n"
           "--summary prints per level: size, minimum inputs, dead ends, parts left, pieces\n"
           "needed and the star times.\n"
           "Exit status: 0 every level passed, 1 a level failed, 2 bad arguments or an\n"
           "unreadable file.\n";
}

int RunLevelCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<Arguments> a = Parse(args, err);
    if (!a) {
        err << LevelCheckUsage();
        return 2;
    }
    if (a->help) {
        out << LevelCheckUsage();
        return 0;
    }
    Content::RegisterAll();
    LevelAssets& assets = LevelAssets::Shipped();
    std::vector<const LevelSettings*> levels;
    if (a->levels.empty()) {
        levels = assets.Levels();
    } else {
        for (int n : a->levels) {
            const LevelSettings* l = assets.FindLevel(n);
            if (!l) {
                err << "ashgrove-levels: there is no level " << n << "\n";
                return 2;
            }
            levels.push_back(l);
        }
    }
    std::optional<std::string> mapText;
    if (a->map) {
        mapText = Engine::ReadFile(*a->map);
        if (!mapText) {
            err << "ashgrove-levels: cannot read the colour map \"" << *a->map << "\"\n";
            return 2;
        }
    }
    // A level's world is its place in the chain, six levels a world.
    const std::vector<const LevelSettings*> chain = assets.Levels();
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
    for (const LevelSettings* l : levels) all = CheckLevel(*l, placeOf(l), mapText, a->moves, a->summary, out) && all;
    return all ? 0 : 1;
}
