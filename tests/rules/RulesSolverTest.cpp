// The solver on boards whose answers can be counted by hand.
#include <gtest/gtest.h>

#include "game/rules/Solver.h"

namespace {

using namespace Ashgrove::Rules;

// Four steps that leave six parts show that a board given no part count starts with ten.
TEST(RulesSolver, CorridorHasOneShortestRoute) {
    const Board board = BoardFromText({"#######", "#S...E#", "#######"});
    const LevelReport r = SolveLevel(board);
    ASSERT_TRUE(r.solvable);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.minMoves, 4);
    EXPECT_EQ(FormatRoute(r.route), "RRRR");
    EXPECT_EQ(r.optimalRoutes, 1u);
    EXPECT_EQ(r.partsLeft, 6);
    EXPECT_FALSE(r.budgetMatters);
    EXPECT_EQ(r.deadEnds, 0u);
}

TEST(RulesSolver, OpenSquareCountsItsShortestRoutes) {
    const Board board = BoardFromText({"#####", "#S..#", "#...#", "#..E#", "#####"});
    const LevelReport r = SolveLevel(board);
    EXPECT_EQ(r.minMoves, 4);
    EXPECT_EQ(r.optimalRoutes, 6u);  // two of four steps up: 4 choose 2
}

// Four steps on three parts: a fourth part would do, because reaching the flag on the last part
// wins. The optional is asserted before it is dereferenced.
TEST(RulesSolver, ShortOfWaxByOne) {
    const Board board = BoardFromText({"#######", "#S...E#", "#######"}, 3);
    const LevelReport r = SolveLevel(board);
    EXPECT_FALSE(r.solvable);
    ASSERT_TRUE(r.solvableWithOneMorePart);
    EXPECT_TRUE(*r.solvableWithOneMorePart);
    EXPECT_TRUE(r.budgetMatters);
    EXPECT_EQ(r.minMovesIgnoringWax, 4);
}

// The flag is five steps away, so even four parts fall short. The answer is then a set optional
// holding false, not an unset one.
TEST(RulesSolver, FarShortOfWax) {
    const Board board = BoardFromText({"########", "#S....E#", "########"}, 3);
    const LevelReport r = SolveLevel(board);
    EXPECT_FALSE(r.solvable);
    ASSERT_TRUE(r.solvableWithOneMorePart);
    EXPECT_FALSE(*r.solvableWithOneMorePart);
}

// Two steps melt two parts and the piece gives one back; the three steps left bring the total to
// four, just as the flag is reached. Without the piece there is no win, so minMovesWithout stays
// unset.
TEST(RulesSolver, PieceOnTheWayIsNeededAndCounted) {
    // Five steps on four parts: the piece on the second tile makes it.
    const Board board = BoardFromText({"########", "#S.1..E#", "########"}, 4);
    const LevelReport r = SolveLevel(board);
    ASSERT_TRUE(r.solvable);
    EXPECT_EQ(r.minMoves, 5);
    EXPECT_EQ(r.partsLeft, 0);  // the flag reached on the last part
    ASSERT_EQ(r.needed.size(), 1u);
    EXPECT_EQ(r.needed[0].kind, ElementNeed::Kind::Piece);
    EXPECT_TRUE(r.needed[0].needed);
    EXPECT_FALSE(r.needed[0].minMovesWithout);
}

// The piece, the key and the pair of pads make three entries, so two pads of one colour count as
// one element. The straight route of four steps touches none of them.
TEST(RulesSolver, ElementsOffTheRouteAreNotNeeded) {
    const Board board = BoardFromText({"########", "#S...E.#", "#1.a.p.#", "#...p..#", "########"});
    const LevelReport r = SolveLevel(board);
    ASSERT_EQ(r.needed.size(), 3u);
    for (const ElementNeed& n : r.needed) {
        EXPECT_FALSE(n.needed) << ToString(n.kind);
        ASSERT_TRUE(n.minMovesWithout);
        EXPECT_EQ(*n.minMovesWithout, 4);
    }
}

// The door is the only gap in the wall between start and flag. Key and door are reported together
// as one entry.
TEST(RulesSolver, KeyBehindItsDoorIsNeeded) {
    const Board board = BoardFromText({"#######", "#Sa#.E#", "#..A..#", "#######"});
    const LevelReport r = SolveLevel(board);
    ASSERT_TRUE(r.solvable);
    ASSERT_EQ(r.needed.size(), 1u);
    EXPECT_TRUE(r.needed[0].needed);
}

TEST(RulesSolver, CountsTheOneDeadEnd) {
    // Two parts. Going up twice melts both away from the flag: the second
    // step up is the only input that turns a winnable state into a lost one.
    const Board board = BoardFromText({"#####", "#S.E#", "#.###", "#.###", "#####"}, 2);
    const LevelReport r = SolveLevel(board);
    ASSERT_TRUE(r.complete);
    ASSERT_TRUE(r.solvable);
    EXPECT_EQ(r.minMoves, 2);
    EXPECT_EQ(r.deadEnds, 1u);
    // Start, one right, one up; the up-up state is lost, the flag won.
    EXPECT_EQ(r.winnableStates, 3u);
    // The lost and the won state are counted here as well: 3 + 1 + 1. Stepping back from a tile
    // undoes the move and returns to a state already counted.
    EXPECT_EQ(r.states, 5u);
}

// The room has only 32 tiles, but a state also holds its move history, so the search passes 50
// states long before the flag ten steps away. `exhausted` tells giving up apart from a proof that
// no win exists.
TEST(RulesSolver, BudgetStopsTheSearchAndSaysSo) {
    const Board board = BoardFromText({"##########", "#S.......#", "#........#", "#........#", "#.......E#",
                                       "##########"});
    SolveOptions tiny;
    tiny.stateBudget = 50;
    const ShortestWin w = FindShortestWin(board, StartState(board), tiny);
    EXPECT_FALSE(w.found);
    EXPECT_TRUE(w.exhausted);
    const LevelReport r = SolveLevel(board, tiny);
    EXPECT_FALSE(r.complete);
}

// The distance from the detour is the yardstick: after k hinted inputs, the next hint must report
// fromHere - k moves. A hint that strayed from a shortest route would break that count. The limit
// of 40 ends the loop if the hints go round in circles.
TEST(RulesHint, FollowingTheHintWinsInTheMinimum) {
    const Board board = BoardFromText({"#######", "#S.#..#", "#..a.E#", "#.##A.#", "#.....#", "#######"});
    const LevelReport r = SolveLevel(board);
    ASSERT_TRUE(r.solvable);
    // From a detour, hint after hint.
    State s = StateAfterInputs(board, *ParseRoute("UU"));
    const int fromHere = FindShortestWin(board, s).moves;
    int played = 0;
    while (!s.won && played < 40) {
        const Hint h = NextInput(board, s);
        ASSERT_TRUE(h.next);
        EXPECT_EQ(h.movesToWin, fromHere - played);
        s = Play(board, s, *h.next).state;
        ++played;
    }
    EXPECT_TRUE(s.won);
    EXPECT_EQ(played, fromHere);
}

// Two steps up use both parts. One undo leads back to the state after the first step, from which
// stepping back and going right twice still wins.
TEST(RulesHint, FromALossCountsTheUndosBack) {
    const Board board = BoardFromText({"#####", "#S.E#", "#.###", "#.###", "#####"}, 2);
    const State lost = StateAfterInputs(board, *ParseRoute("UU"));
    ASSERT_TRUE(lost.lost);
    const Hint h = NextInput(board, lost);
    EXPECT_FALSE(h.next);
    ASSERT_TRUE(h.undos);
    EXPECT_EQ(*h.undos, 1);
}

// The wall cuts the flag off even from the start, so no number of undos helps and the optional
// stays unset.
TEST(RulesHint, NoWinAnywhereLeavesUndosUnset) {
    const Board board = BoardFromText({"######", "#S.#E#", "######"});
    const Hint h = NextInput(board, StateAfterInputs(board, *ParseRoute("R")));
    EXPECT_FALSE(h.next);
    EXPECT_FALSE(h.undos);
}

// An unset `next` also occurs on lost and hopeless boards, so `won` has to be read to tell a
// finished game from those.
TEST(RulesHint, WonNeedsNoHint) {
    const Board board = BoardFromText({"####", "#SE#", "####"});
    const Hint h = NextInput(board, StateAfterInputs(board, *ParseRoute("R")));
    EXPECT_TRUE(h.won);
    EXPECT_FALSE(h.next);
}

}  // namespace
