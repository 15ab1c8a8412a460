/*
 * Proves and measures levels by feeding inputs to Play and searching the resulting states breadth
 * first. Explorer holds one search: the states in the order they were met, with parallel arrays
 * for depth, parent, route count and edges. SolveLevel first explores everything, works backwards
 * from the wins to find dead ends, then searches changed boards to see what each element is worth.
 * FindShortestWin and NextInput go through Shortest, which stops at the first winning layer. A
 * search cut short is reported as exhausted or incomplete, never as proof that no win exists.
 */
#include "game/rules/Solver.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace Ashgrove::Rules {

namespace {

// Every state met, once: breadth first from a root, with what a report needs
// of each (depth, the first way in, how many shortest ways in, where each
// input leads).
class Explorer {
public:
    // `hopeless`: states already known to lead to no win, passed over.
    Explorer(const Board& board, const SolveOptions& options, bool keepEdges,
             const std::unordered_set<State, StateHash>* hopeless = nullptr)
        : board_(board), options_(options), keepEdges_(keepEdges), hopeless_(hopeless) {
        // The table size must stay a power of two, since Find and Insert wrap with size - 1 as a
        // mask; -1 marks an empty slot.
        slots_.assign(1u << 12, -1);
    }

    // Runs from `root`. With `stopAtWin` the search ends with the layer in
    // which the flag is first reached.
    void Run(const State& root, bool stopAtWin) {
        // The root must get index 0, where RouteTo stops. Nothing from an earlier run is cleared,
        // so an Explorer serves one search.
        Add(Normal(root), -1, Direction::Up, 0);
        // The empty route is the one way to the root; every other count is summed from this 1.
        count_[0] = 1;
        // states_ is also the queue: Add appends while this loop walks it, so states are expanded
        // in order of depth.
        for (size_t head = 0; head < states_.size(); ++head) {
            const int i = static_cast<int>(head);
            const int d = depth_[head];
            // By now every state of the layer before the win has been expanded, so the route
            // counts in the winning layer are final.
            if (stopAtWin && winDepth_ >= 0 && d >= winDepth_) break;
            // A copy, because Add can reallocate states_ while the inputs below still read it.
            const State s = states_[head];
            if (s.Over()) {
                // No input leaves a finished state, so its edges lead back to itself.
                if (keepEdges_) edges_[head] = {i, i, i, i};
                continue;
            }
            for (Direction in : kDirections) {
                const StepResult step = Play(board_, s, in);
                if (step.Has(kHistoryFull) && !options_.ignoreWax) {
                    // Past what a state holds: that way is not searched.
                    capped_ = true;
                    if (keepEdges_) edges_[head][static_cast<size_t>(in)] = -1;
                    continue;
                }
                const State next = Normal(step.state);
                int j = i;
                // An input that changes nothing keeps j = i, an edge to itself, and adds no route.
                // A refused step back does change the state, since it pops the history, and so
                // counts as a move.
                if (!(next == s)) {
                    j = Find(next);
                    // Nothing reachable from a hopeless state wins, so skipping it loses no route
                    // and spends no budget.
                    if (j < 0 && hopeless_ && hopeless_->count(next)) continue;
                    if (j < 0) {
                        // Only a new state can hit the budget; edges to known states are still
                        // followed when it is full.
                        if (states_.size() >= options_.stateBudget) {
                            exhausted_ = true;
                            return;
                        }
                        j = Add(next, i, in, d + 1);
                        // Depths never fall along the queue, so the first win added has the
                        // smallest depth.
                        if (next.won && winDepth_ < 0) winDepth_ = d + 1;
                    }
                    // Only steps into the next layer extend a shortest route. If j has depth 3, it
                    // sums the counts of its neighbours at depth 2, all of them expanded before j
                    // is, and ignores later ways in.
                    if (depth_[static_cast<size_t>(j)] == d + 1) {
                        uint64_t& c = count_[static_cast<size_t>(j)];
                        // The sum stops at the cap: with a cap of 1,000,000, 700,000 plus 600,000
                        // is stored as 1,000,000.
                        c = std::min(options_.routeCountCap, c + count_[head]);
                    }
                }
                if (keepEdges_) edges_[head][static_cast<size_t>(in)] = j;
            }
        }
    }

    bool exhausted() const { return exhausted_; }
    // Some input led past the longest history a state holds.
    bool capped() const { return capped_; }
    int winDepth() const { return winDepth_; }
    size_t size() const { return states_.size(); }
    const State& state(size_t i) const { return states_[i]; }
    int depth(size_t i) const { return depth_[i]; }
    uint64_t count(size_t i) const { return count_[i]; }
    const std::array<int, 4>& edges(size_t i) const { return edges_[i]; }

    // Follows the first way in from each state back to the root, so the inputs come out newest
    // first and are reversed. Index 0 gives an empty route.
    std::vector<Direction> RouteTo(int i) const {
        std::vector<Direction> route;
        while (i > 0) {
            route.push_back(input_[static_cast<size_t>(i)]);
            i = parent_[static_cast<size_t>(i)];
        }
        std::reverse(route.begin(), route.end());
        return route;
    }

private:
    // Without wax what the history and the parts say is forgotten.
    State Normal(State s) const {
        // With an empty history Play takes no input for a step back, so states that differ only in
        // wax or in the way they were reached become one.
        if (!options_.ignoreWax) return s;
        s.melted = 0;
        s.skipMelt = false;
        s.lost = false;
        s.historyLength = 0;
        s.history = {};
        s.piecesTaken = 0;
        return s;
    }

    int Find(const State& s) const {
        const size_t mask = slots_.size() - 1;
        // The probe ends because Add keeps at least half the slots empty. Nothing is ever removed,
        // so the first empty slot proves the state absent.
        for (size_t at = Hash(s) & mask;; at = (at + 1) & mask) {
            const int v = slots_[at];
            if (v < 0) return -1;
            if (states_[static_cast<size_t>(v)] == s) return v;
        }
    }

    void Insert(int index) {
        const size_t mask = slots_.size() - 1;
        size_t at = Hash(states_[static_cast<size_t>(index)]) & mask;
        while (slots_[at] >= 0) at = (at + 1) & mask;
        slots_[at] = index;
    }

    int Add(const State& s, int parent, Direction in, int depth) {
        const int index = static_cast<int>(states_.size());
        states_.push_back(s);
        depth_.push_back(depth);
        parent_.push_back(parent);
        input_.push_back(in);
        count_.push_back(0);
        if (keepEdges_) edges_.push_back({-1, -1, -1, -1});
        // The 2,049th state doubles 4,096 slots to 8,192. The mask changes with the size, so the
        // older states are placed anew before the new one goes in.
        if (states_.size() * 2 > slots_.size()) {
            slots_.assign(slots_.size() * 2, -1);
            for (int k = 0; k < index; ++k) Insert(k);
        }
        Insert(index);
        return index;
    }

    const Board& board_;
    SolveOptions options_;
    bool keepEdges_;
    const std::unordered_set<State, StateHash>* hopeless_;
    std::vector<State> states_;
    std::vector<int> depth_;
    std::vector<int> parent_;
    std::vector<Direction> input_;
    std::vector<uint64_t> count_;
    std::vector<std::array<int, 4>> edges_;
    std::vector<int> slots_;
    bool exhausted_ = false;
    bool capped_ = false;
    int winDepth_ = -1;
};

// The shortest wins of a finished search: the count of routes and the one
// route with the most parts left.
void TakeWins(const Explorer& e, const Board& board, ShortestWin& out) {
    out.states = e.size();
    if (e.winDepth() < 0) return;
    out.found = true;
    out.moves = e.winDepth();
    int best = -1;
    for (size_t i = 0; i < e.size(); ++i) {
        const State& s = e.state(i);
        // A full search also holds wins deeper than the shortest; they count neither as routes nor
        // for parts left.
        if (!s.won || e.depth(i) != e.winDepth()) continue;
        out.routes = std::min<uint64_t>(UINT64_MAX - 1, out.routes + e.count(i));
        // On equal parts the win met first stays, which keeps the chosen route the same from run
        // to run.
        if (best < 0 || s.PartsLeft(board) > e.state(static_cast<size_t>(best)).PartsLeft(board))
            best = static_cast<int>(i);
    }
    out.route = e.RouteTo(best);
    out.partsLeft = e.state(static_cast<size_t>(best)).PartsLeft(board);
}

}  // namespace

namespace {

// FindShortestWin, passing over states known to be hopeless; a search that
// finds no win adds every state it met to them.
ShortestWin Shortest(const Board& board, const State& from, const SolveOptions& options,
                     std::unordered_set<State, StateHash>* hopeless);

}  // namespace

ShortestWin FindShortestWin(const Board& board, const State& from, const SolveOptions& options) {
    return Shortest(board, from, options, nullptr);
}

namespace {

ShortestWin Shortest(const Board& board, const State& from, const SolveOptions& options,
                     std::unordered_set<State, StateHash>* hopeless) {
    // The default answer, neither found nor exhausted, means a proven "no win".
    if (hopeless && hopeless->count(from)) return {};
    Explorer e(board, options, false, hopeless);
    e.Run(from, true);
    ShortestWin out;
    // Run notes a win only for states an input leads to, so a root that is already won is answered
    // here, with an empty route.
    if (from.won) {
        out.found = true;
        out.moves = 0;
        out.partsLeft = from.PartsLeft(board);
        out.routes = 1;
        out.states = 1;
        return out;
    }
    TakeWins(e, board, out);
    out.routes = std::min(out.routes, options.routeCountCap);
    // Once the cap is reached, the count is a lower bound.
    out.routesCapped = out.routes >= options.routeCountCap;
    // Beyond the longest history a win might still lie.
    if (e.capped() && !out.found) out.exhausted = true;
    if (e.exhausted()) {
        // A win found before the budget ran out is still a shortest one, but
        // its layer was not searched to the end.
        if (out.found)
            out.routesCapped = true;
        else
            out.exhausted = true;
    }
    // Only a search that ran to its end proves anything: every state it met then has all its ways
    // on searched or already known hopeless. After a cut, a win could still lie beyond any of
    // them.
    if (hopeless && !out.found && !out.exhausted)
        for (size_t i = 0; i < e.size(); ++i) hopeless->insert(e.state(i));
    return out;
}

}  // namespace

const char* ToString(ElementNeed::Kind kind) {
    switch (kind) {
        case ElementNeed::Kind::Piece: return "piece";
        case ElementNeed::Kind::Key: return "key";
        case ElementNeed::Kind::PadPair: return "pads";
    }
    return "?";
}

LevelReport SolveLevel(const Board& board, const SolveOptions& options) {
    LevelReport r;
    r.parts = board.parts();
    const State start = StartState(board);

    // Dead ends need the whole graph, so edges are kept and the search goes on past the first win.
    Explorer all(board, options, true);
    all.Run(start, false);
    r.states = all.size();
    r.complete = !all.exhausted() && !all.capped();
    ShortestWin best;
    if (r.complete) {
        TakeWins(all, board, best);
        best.routes = std::min(best.routes, options.routeCountCap);
        best.routesCapped = best.routes >= options.routeCountCap;

        // Which states can still reach the flag: backwards from every win.
        const size_t n = all.size();
        // Lists, for each state j, the states leading into it as from[firstIn[j]] up to
        // from[firstIn[j + 1]]. With edges 0 to 1, 0 to 2 and 1 to 2, the counts 0, 0, 1, 2 add up
        // to 0, 0, 1, 3, so state 2 owns entries 1 and 2 of from.
        std::vector<int> firstIn(n + 1, 0);
        for (size_t i = 0; i < n; ++i)
            for (int j : all.edges(i))
                if (j >= 0 && j != static_cast<int>(i)) ++firstIn[static_cast<size_t>(j) + 1];
        for (size_t i = 0; i < n; ++i) firstIn[i + 1] += firstIn[i];
        std::vector<int> from(static_cast<size_t>(firstIn[n]));
        // A moving write position per state; firstIn itself must stay intact for the walk below.
        std::vector<int> fill(firstIn.begin(), firstIn.end() - 1);
        for (size_t i = 0; i < n; ++i)
            for (int j : all.edges(i))
                if (j >= 0 && j != static_cast<int>(i))
                    from[static_cast<size_t>(fill[static_cast<size_t>(j)]++)] = static_cast<int>(i);
        std::vector<char> winnable(n, 0);
        std::vector<int> open;
        for (size_t i = 0; i < n; ++i)
            if (all.state(i).won) {
                winnable[i] = 1;
                open.push_back(static_cast<int>(i));
            }
        while (!open.empty()) {
            const int j = open.back();
            open.pop_back();
            for (int k = firstIn[static_cast<size_t>(j)]; k < firstIn[static_cast<size_t>(j) + 1]; ++k) {
                const int i = from[static_cast<size_t>(k)];
                // Marking a state when it is pushed lets it enter the stack once, so loops in the
                // graph end.
                if (!winnable[static_cast<size_t>(i)]) {
                    winnable[static_cast<size_t>(i)] = 1;
                    open.push_back(i);
                }
            }
        }
        for (size_t i = 0; i < n; ++i) {
            if (!winnable[i] || all.state(i).Over()) continue;
            ++r.winnableStates;
            // Counts inputs, not states: a winnable state with two fatal inputs adds 2.
            for (int j : all.edges(i))
                if (j >= 0 && !winnable[static_cast<size_t>(j)]) ++r.deadEnds;
        }
    } else {
        // Stopping at the winning layer can need far fewer states, so a win may fit the budget
        // where the full search did not. r.states keeps the count of the full search.
        best = FindShortestWin(board, start, options);
    }

    r.solvable = best.found;
    r.minMoves = best.moves;
    r.route = best.route;
    r.optimalRoutes = best.routes;
    r.optimalRoutesCapped = best.routesCapped;
    r.partsLeft = best.partsLeft;

    // The field stays unset when this extra search ends exhausted without a win.
    if (!r.solvable && board.parts() < 250)
        if (ShortestWin more = FindShortestWin(board.WithParts(board.parts() + 1), StartState(board), options);
            more.found || !more.exhausted)
            r.solvableWithOneMorePart = more.found;

    SolveOptions endless = options;
    endless.ignoreWax = true;
    const ShortestWin free = FindShortestWin(board, StartState(board), endless);
    if (free.found) {
        r.minMovesIgnoringWax = free.moves;
        // A minimum of 12 against 10 without wax sets this; 10 against 10 does not.
        r.budgetMatters = !r.solvable || r.minMoves > free.moves;
    }

    auto need = [&](ElementNeed e, const Board& without) {
        const ShortestWin w = FindShortestWin(without, StartState(without), options);
        // An exhausted search leaves needed false, so read it together with exhausted.
        e.needed = !w.found && !w.exhausted;
        e.exhausted = w.exhausted;
        if (w.found) e.minMovesWithout = w.moves;
        r.needed.push_back(std::move(e));
    };
    auto item = [](ElementNeed::Kind kind, std::vector<Tile> at, int value) {
        ElementNeed e;
        e.kind = kind;
        e.at = std::move(at);
        e.value = value;
        return e;
    };
    for (size_t i = 0; i < board.pieces().size(); ++i) {
        const PieceInfo& p = board.pieces()[i];
        need(item(ElementNeed::Kind::Piece, {p.at}, p.value), board.WithoutPiece(static_cast<int>(i)));
    }
    for (size_t i = 0; i < board.keys().size(); ++i) {
        const KeyInfo& k = board.keys()[i];
        need(item(ElementNeed::Kind::Key, {k.at}, k.link), board.WithoutKey(static_cast<int>(i)));
    }
    for (size_t i = 0; i < board.pairs().size(); ++i) {
        ElementNeed pair = item(ElementNeed::Kind::PadPair, {}, static_cast<int>(i));
        // A pair holds indices into pads(), which are turned into tiles here.
        for (int p : board.pairs()[i].pads) pair.at.push_back(board.pads()[static_cast<size_t>(p)].at);
        need(std::move(pair), board.WithoutPadPair(static_cast<int>(i)));
    }
    return r;
}

Hint NextInput(const Board& board, const State& state, const SolveOptions& options) {
    Hint h;
    if (state.won) {
        h.won = true;
        h.movesToWin = 0;
        return h;
    }
    State at = state;
    int first = 0;
    if (at.lost) {
        // Where it fell no input counts: the count starts one step back.
        at.lost = false;
        if (at.historyLength == 0) return h;
        // Played through Play, so the step back gives back its part and ice or pads act as they
        // would for the player.
        at = Play(board, at, Reverse(at.HistoryAt(at.historyLength - 1))).state;
        first = 1;
    }
    // The way back often meets what an earlier search already found hopeless.
    std::unordered_set<State, StateHash> hopeless;
    // undos counts the steps back already played. If the state two steps back is the first
    // winnable one, undos is 2 and next stays unset.
    for (int undos = first;; ++undos) {
        const ShortestWin w = Shortest(board, at, options, &hopeless);
        // Kept from earlier turns: if a nearer state's search was cut short, the undos found may
        // not be the fewest.
        h.exhausted = h.exhausted || w.exhausted;
        if (w.found) {
            if (undos == 0) {
                // The route has at least one input here, because a won state returned at the top.
                h.next = w.route.front();
                h.movesToWin = w.moves;
            } else {
                h.undos = undos;
            }
            return h;
        }
        if (at.historyLength == 0) return h;
        at = Play(board, at, Reverse(at.HistoryAt(at.historyLength - 1))).state;
    }
}

}  // namespace Ashgrove::Rules
