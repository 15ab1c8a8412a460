/*
 * Turns the solver's answer for one level into figures a designer can read, and holds them against
 * the rules of the level set. A level's board is built and solved once and the report is kept
 * inside the measures, so the design check and the summary line both work from that one search.
 * The design check goes back to the board only to replay the recorded route and to try inputs
 * along the optimal route of a world's first level.
 */
#include "tools/levels/LevelMeasures.h"

#include <cmath>

#include "game/rules/State.h"
#include "game/rules/level/LevelBoard.h"

using namespace Ashgrove::Rules;

// Twelve inputs give 12 * 1.25 = 15, so 18 s for three stars and 18 * 2 + 5 = 41 s for two. Ten
// give 12.5, which is rounded up to 13, so 16 s and 37 s.
StarTimes StarTimesForRoute(int inputs) {
    const double stepSeconds = 1.0;
    StarTimes t;
    t.threeStars = static_cast<int>(std::ceil(inputs * stepSeconds * 1.25)) + 3;
    t.twoStars = t.threeStars * 2 + 5;
    return t;
}

LevelMeasures MeasuresFromReport(const Board& board, const LevelReport& report) {
    LevelMeasures m;
    m.board = board;
    m.columns = board.width();
    m.rows = board.height();
    m.report = report;
    for (const ElementNeed& n : m.report.needed) {
        // Keys and pad pairs stand in the same list but stay out of these counts, so the summary's
        // needed figure speaks of wax pieces alone.
        if (n.kind != ElementNeed::Kind::Piece) continue;
        ++m.pieces;
        if (n.needed) ++m.piecesNeeded;
    }
    // Without a win there is no route to time, and both limits stay 0.
    if (m.report.solvable) m.stars = StarTimesForRoute(m.report.minMoves);
    return m;
}

std::optional<LevelMeasures> MeasureLevel(const LevelSettings& level, std::string* error,
                                          const std::optional<std::string>& mapText) {
    std::optional<Board> board = BoardForLevel(level, error, mapText);
    if (!board) return std::nullopt;
    SolveOptions options;
    options.stateBudget = 6'000'000;
    return MeasuresFromReport(*board, SolveLevel(*board, options));
}

namespace {
std::string Where(const ElementNeed& n) {
    std::string s;
    for (const Tile& t : n.at) s += (s.empty() ? "" : " and ") + ("(" + std::to_string(t.x) + ", " + std::to_string(t.z) + ")");
    return s;
}
}  // namespace

int DeadEndsAlongRoute(const Board& board, const std::vector<Direction>& route) {
    int dead = 0;
    State s = StartState(board);
    for (size_t i = 0; i < route.size(); ++i) {
        // Each try starts from s, which only the route's own input moves on. A refused or winning
        // input is no dead end. A lost state counts at once, so the costly search for a win runs
        // only where the outcome is still open.
        for (Direction d : kDirections) {
            const StepResult step = Play(board, s, d);
            if (step.Has(kRefused) || step.state.won) continue;
            if (step.state.lost || !FindShortestWin(board, step.state).found) ++dead;
        }
        s = Play(board, s, route[i]).state;
    }
    return dead;
}

std::vector<std::string> DesignProblems(const LevelSettings& level, const LevelMeasures& m, LevelPlace place,
                                        const std::optional<std::string>& shippedRoute) {
    std::vector<std::string> out;
    const LevelReport& r = m.report;
    if (!r.complete) out.push_back("the solver ran out of room before it had seen every state");
    if (!r.solvable) {
        out.push_back("cannot be won within its wax budget");
        // The checks below compare route lengths and star times, which an unsolvable level does
        // not have, so the list ends here. An incomplete search alone does not end it.
        return out;
    }
    if (level.MaxTime3Stars() != m.stars.threeStars || level.MaxTime2Stars() != m.stars.twoStars)
        out.push_back("star times " + std::to_string(level.MaxTime3Stars()) + "/" +
                      std::to_string(level.MaxTime2Stars()) + " s, the rule gives " +
                      std::to_string(m.stars.threeStars) + "/" + std::to_string(m.stars.twoStars) + " s");
    if (shippedRoute) {
        std::string error;
        auto route = ParseRoute(*shippedRoute, &error);
        if (!route) {
            out.push_back("its recorded route is unreadable: " + error);
        } else {
            // The recorded route must win and be as short as the best.
            State s = StateAfterInputs(m.board, *route);
            if (!s.won || static_cast<int>(route->size()) != r.minMoves)
                out.push_back("its recorded route is not an optimal one (" + std::to_string(route->size()) +
                              " inputs, the minimum is " + std::to_string(r.minMoves) + ")");
        }
    }
    for (const ElementNeed& n : r.needed) {
        if (n.needed) continue;
        out.push_back(std::string("the ") + ToString(n.kind) + " at " + Where(n) + " is not needed" +
                      (n.minMovesWithout ? " (won in " + std::to_string(*n.minMovesWithout) + " without it)" : ""));
    }
    // By place, level 1.4 meets neither this block nor the next, 2.1 meets only this one and 2.3
    // only the next.
    if (place.indexInWorld == 1) {
        if (r.minMoves > 10) out.push_back("a world's first level takes ten inputs or fewer");
        if (const int n = DeadEndsAlongRoute(m.board, r.route); n > 0)
            out.push_back("a world's first level has " + std::to_string(n) +
                          " dead-end inputs along its optimal route (it should have none)");
    }
    if (place.world >= 2 && place.indexInWorld > 1) {
        if (!r.budgetMatters) out.push_back("a shortest route that ignores wax also wins: the budget decides nothing");
        if (r.deadEnds < 2) out.push_back("fewer than two dead-end inputs");
    }
    return out;
}

void PrintSummaryLine(std::ostream& out, const LevelSettings& level, const LevelMeasures& m, LevelPlace place) {
    const LevelReport& r = m.report;
    out << "level " << level.Number() << " (world " << place.world << "." << place.indexInWorld;
    if (!level.DisplayName().empty()) out << ", \"" << level.DisplayName() << "\"";
    out << "): " << m.columns << "x" << m.rows;
    // The remaining figures describe a winning route, so an unsolvable level gets a short line,
    // still closed by its own newline.
    if (!r.solvable) {
        out << ", not solvable\n";
        return;
    }
    out << ", minimum " << r.minMoves << " inputs, " << r.deadEnds << " dead ends, " << r.partsLeft
        << " parts left, pieces needed " << m.piecesNeeded << "/" << m.pieces << ", stars at " << m.stars.threeStars
        << "/" << m.stars.twoStars << " s\n";
}
