/*
 * Puts the solver's report and hints into words and JSON. The text lines, the warnings and the
 * JSON object are each built from the same finished report, and nothing here searches again. They
 * share one care: a figure the search could not settle is shown as null, called unknown or left
 * out, so that it is not mistaken for a real zero or a plain no. The ordered JSON type keeps
 * fields in the order they are assigned, so moving an assignment changes the printed order.
 */
#include "tools/levels/LevelSolveReport.h"

using namespace Ashgrove::Rules;
using json = nlohmann::ordered_json;

namespace {

std::string At(const Tile& t) { return "(" + std::to_string(t.x) + ", " + std::to_string(t.z) + ")"; }

// Names an element by its kind and place, for instance "the pads at (1, 2) and (5, 2)". Pieces and
// keys are named by their first tile, so the tile list must not be empty.
std::string What(const ElementNeed& n) {
    switch (n.kind) {
        case ElementNeed::Kind::Piece: return "the wax piece of " + std::to_string(n.value) + " at " + At(n.at.front());
        case ElementNeed::Kind::Key: return "the key at " + At(n.at.front());
        case ElementNeed::Kind::PadPair: {
            std::string tiles;
            for (const Tile& t : n.at) tiles += (tiles.empty() ? "" : " and ") + At(t);
            return "the pads at " + tiles;
        }
    }
    return "";
}

// Keeps "not known" apart from a known false or 0: an empty optional becomes null, while one that
// holds false is printed as false.
template <typename T>
json OrNull(const std::optional<T>& v) {
    return v ? json(*v) : json(nullptr);
}

}  // namespace

json SolveReportJson(const Board&, const LevelReport& r) {
    json j;
    j["solvable"] = r.solvable;
    j["solvableWithOneMorePart"] = OrNull(r.solvableWithOneMorePart);
    // The route, its length and the parts left at its end mean something only for a win, so these
    // three turn null together.
    j["minMoves"] = r.solvable ? json(r.minMoves) : json(nullptr);
    j["route"] = r.solvable ? json(FormatRoute(r.route)) : json(nullptr);
    j["optimalRoutes"] = r.optimalRoutes;
    j["optimalRoutesCapped"] = r.optimalRoutesCapped;
    j["partsLeft"] = r.solvable ? json(r.partsLeft) : json(nullptr);
    j["parts"] = r.parts;
    j["budgetMatters"] = r.budgetMatters;
    // A negative count stands for no such route and must not reach the reader as a number.
    j["minMovesIgnoringWax"] = r.minMovesIgnoringWax >= 0 ? json(r.minMovesIgnoringWax) : json(nullptr);
    // Both counts rest on having seen all states, so a search cut short gives null, while the
    // number of states searched is still printed.
    j["deadEnds"] = r.complete ? json(r.deadEnds) : json(nullptr);
    j["winnableStates"] = r.complete ? json(r.winnableStates) : json(nullptr);
    j["states"] = r.states;
    j["complete"] = r.complete;
    json needed = json::array();
    for (const ElementNeed& n : r.needed) {
        json e;
        e["kind"] = ToString(n.kind);
        // x and z repeat the first tile for readers that want one place; tiles holds them all.
        // Pads at (1, 2) and (5, 2) give x 1, z 2 and tiles [[1,2],[5,2]].
        e["x"] = n.at.front().x;
        e["z"] = n.at.front().z;
        json tiles = json::array();
        for (const Tile& t : n.at) tiles.push_back({t.x, t.z});
        e["tiles"] = tiles;
        e["value"] = n.value;
        // When the search for this element ran out, neither true nor false has been shown.
        e["needed"] = n.exhausted ? json(nullptr) : json(n.needed);
        e["minMovesWithout"] = OrNull(n.minMovesWithout);
        needed.push_back(e);
    }
    j["needed"] = needed;
    return j;
}

std::vector<std::string> SolveReportLines(const Board&, const LevelReport& r) {
    std::vector<std::string> out;
    const std::string parts = std::to_string(r.parts);
    if (r.solvable) {
        out.push_back("solvable: " + std::to_string(r.minMoves) + " inputs at least, " +
                      std::to_string(r.optimalRoutes) + (r.optimalRoutesCapped ? " or more" : "") +
                      (r.optimalRoutes == 1 ? " optimal route" : " optimal routes") + ", e.g. " + FormatRoute(r.route));
        out.push_back("parts left at the flag: " + std::to_string(r.partsLeft) + " of " + parts);
    } else {
        std::string line = "NOT solvable with " + parts + " parts";
        // The outer test asks whether the answer is known, the inner one what it is; an unknown
        // answer adds no words.
        if (r.solvableWithOneMorePart)
            line += *r.solvableWithOneMorePart ? " (one more part would do)" : " (nor with one more part)";
        if (!r.complete) line += " within the search budget";
        out.push_back(line);
    }
    if (r.minMovesIgnoringWax >= 0)
        out.push_back(std::string("the wax budget ") + (r.budgetMatters ? "matters" : "does not matter") + ": " +
                      std::to_string(r.minMovesIgnoringWax) + " inputs ignoring wax");
    for (const ElementNeed& n : r.needed) {
        std::string line = What(n) + ": ";
        // Exhausted is tested first, because needed settles nothing then. The last branch reads
        // minMovesWithout unchecked and relies on the solver filling it in for an element found
        // not needed.
        if (n.exhausted)
            line += "unknown (search budget)";
        else if (n.needed)
            line += "needed";
        else
            line += "not needed (won in " + std::to_string(*n.minMovesWithout) + " without it)";
        out.push_back(line);
    }
    if (r.complete)
        out.push_back("dead ends: " + std::to_string(r.deadEnds) + " inputs lead from a winnable position to a lost "
                      "cause; " + std::to_string(r.winnableStates) + " winnable positions, " +
                      std::to_string(r.states) + " states searched");
    else
        out.push_back("states searched: " + std::to_string(r.states) +
                      " (not every state: the budget ran out, or histories grew past 64 moves; dead ends unknown; "
                      "--budget raises the budget)");
    return out;
}

std::vector<std::string> SolveReportWarnings(const Board&, const LevelReport& r) {
    std::vector<std::string> out;
    // A warning says the level is won without something, which makes no sense for a level that is
    // not won at all.
    if (!r.solvable) return out;
    for (const ElementNeed& n : r.needed)
        if (!n.exhausted && !n.needed)
            out.push_back(What(n) + (n.kind == ElementNeed::Kind::PadPair ? " are" : " is") +
                          " not needed: the level is won in " +
                          std::to_string(*n.minMovesWithout) + " inputs without it");
    return out;
}

json HintJson(const Board& board, const State& state, const Hint& h) {
    json j;
    // The letter is wrapped in a string because the JSON library would store a bare char as a
    // number.
    j["next"] = h.next ? json(std::string(1, ToChar(*h.next))) : json(nullptr);
    // A position already won has no next input but still has a count, so won is asked as well;
    // null is left for positions with no way on.
    j["movesToWin"] = h.next || h.won ? json(h.movesToWin) : json(nullptr);
    j["undos"] = OrNull(h.undos);
    j["won"] = h.won;
    j["lost"] = state.lost;
    j["x"] = state.x;
    j["z"] = state.z;
    j["partsLeft"] = state.PartsLeft(board);
    j["exhausted"] = h.exhausted;
    return j;
}
