#pragma once
// An exact solver over the rules' states: breadth first, every state met
// once, within a budget of states that the caller can raise. It proves a
// level, measures it, and answers "what now?" from the middle of one.
//
//   Board board = ...;                       // game/rules/level/LevelBoard.h reads a level
//   LevelReport r = SolveLevel(board);       // the whole report
//   State now = StateAfterInputs(board, inputsSoFar);
//   Hint h = NextInput(board, now);          // h.next, or h.undos back
//
// Budgets count distinct states; each costs about 100 bytes while a search runs.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/Direction.h"
#include "game/rules/State.h"

namespace Ashgrove::Rules {

struct SolveOptions {
    size_t stateBudget = 2'000'000;
    uint64_t routeCountCap = 1'000'000;  // optimal routes are counted up to this
    // Play as if wax were endless: no part melts, nothing is lost. Where the
    // child goes never depends on the history or the parts (a step back is
    // the same step as any other), so states then forget both, and the
    // search is small.
    bool ignoreWax = false;
};

// The shortest way to the flag from one state.
struct ShortestWin {
    bool found = false;
    bool exhausted = false;       // the budget ran out before an answer: `found` false says nothing
    int moves = -1;               // inputs to the flag
    std::vector<Direction> route; // of those routes, one that reaches the flag with the most parts left
    int partsLeft = -1;           // parts left at the flag on that route, before the win rebuilds the body
    uint64_t routes = 0;          // how many shortest routes, up to the cap
    bool routesCapped = false;
    size_t states = 0;            // distinct states met
};
ShortestWin FindShortestWin(const Board& board, const State& from, const SolveOptions& options = {});

// Whether one wax piece, key or pad pair is needed: the level played with it
// taken away (its tile plain floor).
struct ElementNeed {
    enum class Kind { Piece, Key, PadPair };
    Kind kind = Kind::Piece;
    std::vector<Tile> at;          // the piece's or key's tile; both pads of a pair
    int value = 0;                 // a piece's parts, a key's link, a pair's index
    bool needed = false;           // no win without it
    std::optional<int> minMovesWithout;  // the minimum without it, when it can still be won
    bool exhausted = false;        // that search ran out of budget
};
const char* ToString(ElementNeed::Kind kind);

struct LevelReport {
    bool solvable = false;
    // Known only when the level is not solvable: whether one more part would do.
    std::optional<bool> solvableWithOneMorePart;
    int minMoves = -1;
    std::vector<Direction> route;  // an optimal route, the one with the most parts left at the flag
    uint64_t optimalRoutes = 0;
    bool optimalRoutesCapped = false;
    int partsLeft = -1;            // at the flag on `route`, the true count before the win rebuilds the body
    int parts = 0;                 // the budget played with
    // Every shortest route that ignores wax loses: the budget shapes the level.
    bool budgetMatters = false;
    int minMovesIgnoringWax = -1;
    std::vector<ElementNeed> needed;
    // Inputs that take a state from which the flag can be reached to one from
    // which it cannot, over every state reachable from the start.
    uint64_t deadEnds = 0;
    uint64_t winnableStates = 0;
    size_t states = 0;             // distinct states reachable from the start (searched)
    // Every reachable state was searched: they fit the budget, and no history
    // grew past the 64 moves a state holds (a refused step back gives a
    // part back, so wandering on ice can lengthen it without end). If not,
    // deadEnds is unknown.
    bool complete = true;
};
LevelReport SolveLevel(const Board& board, const SolveOptions& options = {});

// From a state in the middle of play: the input that wins fastest, or how far
// back the nearest state lies from which a win can still be reached.
struct Hint {
    std::optional<Direction> next;  // set when a win is reachable and the level not yet won
    int movesToWin = -1;            // with `next`: inputs to the flag, that one included; 0 when won
    // Without `next`: undos (the reverse of the newest move, played as the
    // player would) to the nearest state from which a win is reachable. Unset
    // when no state along the way back is winnable, or the search ran out.
    std::optional<int> undos;
    bool won = false;               // the level is already won
    bool exhausted = false;         // a search ran out of budget: the answer may be missing
};
// A lost state is answered as if the child could still step back from where
// it fell; after a game over the player's way back is the level's restore.
Hint NextInput(const Board& board, const State& state, const SolveOptions& options = {});

}  // namespace Ashgrove::Rules
