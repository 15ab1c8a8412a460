// The rules, input by input, on boards small enough to read: each case is a
// board, the inputs played from the start, and where that leaves the child.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/State.h"

namespace {

using namespace Ashgrove::Rules;

struct StepCase {
    const char* name;
    std::vector<std::string> rows;  // first line is z = 0; U goes one line down
    const char* inputs;
    int parts;
    Tile tile;
    int melted;
    int history;
    bool won;
    bool lost;
    uint32_t lastEvents;  // bits the last input must have caused
};

std::ostream& operator<<(std::ostream& os, const StepCase& c) { return os << c.name; }

const StepCase kCases[] = {
    {"wall_refuses", {"###", "#S#", "###"}, "R", 10, {1, 1}, 0, 0, false, false, kRefused},
    {"hole_refuses", {"#####", "#SO.#", "#####"}, "R", 10, {1, 1}, 0, 0, false, false, kRefused},
    {"shut_door_refuses", {"#####", "#SA.#", "#####"}, "R", 10, {1, 1}, 0, 0, false, false, kRefused},
    // Nothing blocks off the board; the step back onto the board's edge is
    // the snap of a position that rounds halves toward zero.
    {"off_the_board_snaps_back", {"S."}, "L", 10, {0, 0}, 1, 1, false, false, kMoved | kMelted},
    {"step_melts_and_records", {"#####", "#S..#", "#####"}, "R", 10, {2, 1}, 1, 1, false, false, kMoved | kMelted},
    {"straight_back_undoes", {"#####", "#S..#", "#####"}, "RRL", 10, {2, 1}, 1, 1, false, false,
     kMoved | kUndone | kRestored},
    {"sideways_is_a_new_move", {"#####", "#S..#", "#..##", "#####"}, "RUL", 10, {1, 2}, 3, 3, false, false,
     kMoved | kMelted},
    {"pad_carries_the_step_on", {"#######", "#Sp#p.#", "#######"}, "R", 10, {5, 1}, 1, 1, false, false,
     kMoved | kTeleported},
    {"undo_through_a_pad", {"#######", "#Sp#p.#", "#######"}, "RL", 10, {1, 1}, 0, 0, false, false,
     kUndone | kTeleported | kRestored},
    {"pad_exit_into_a_wall", {"#######", "#Sp#p##", "#######"}, "R", 10, {5, 1}, 1, 1, false, false, kTeleported},
    {"inside_a_wall_its_neighbours_block", {"#######", "#Sp#p##", "#######"}, "RR", 10, {5, 1}, 1, 1, false, false,
     kRefused},
    // The landing tile is met at once: a pad there is still locked out.
    {"second_pad_at_once_does_nothing", {"##########", "#Sp#pq.q.#", "##########"}, "R", 10, {5, 1}, 1, 1, false,
     false, kTeleported},
    {"ice_slides_on", {"######", "#S~~.#", "######"}, "R", 10, {4, 1}, 1, 1, false, false, kSlid},
    {"ice_stops_before_a_wall", {"#####", "#S~~#", "#####"}, "R", 10, {3, 1}, 1, 1, false, false, kSlid},
    {"undo_along_ice", {"######", "#S~~.#", "######"}, "RL", 10, {1, 1}, 0, 0, false, false, kUndone | kSlid},
    {"key_taken_and_kept_by_undo", {"#####", "#Sa.#", "#####"}, "RL", 10, {1, 1}, 0, 0, false, false, kUndone},
    {"key_opens_its_door_from_beside_it", {"######", "#SaA.#", "######"}, "R", 10, {2, 1}, 1, 1, false, false,
     kKeyTaken | kDoorOpened},
    {"open_door_lets_through", {"######", "#SaA.#", "######"}, "RRR", 10, {4, 1}, 3, 3, false, false, kMoved},
    // Taken on the way onto its tile, the key is 1.44 from a door two tiles
    // behind the tile: close enough to fly.
    {"key_whose_door_is_behind_the_child", {"######", "#ASa.#", "######"}, "R", 10, {3, 1}, 1, 1, false, false,
     kKeyTaken | kDoorOpened},
    {"key_whose_door_is_out_of_reach", {"#######", "#A.Sa.#", "#######"}, "R", 10, {4, 1}, 1, 1, false, false,
     kKeyTaken},
    {"piece_gives_back_a_part", {"######", "#S.1.#", "######"}, "RR", 10, {3, 1}, 1, 2, false, false, kPieceTaken},
    {"piece_of_two_gives_back_only_what_melted", {"#####", "#S2.#", "#####"}, "R", 10, {2, 1}, 0, 1, false, false,
     kPieceTaken | kRestored},
    {"piece_on_the_last_step_saves", {"#####", "#S1E#", "#####"}, "R", 1, {2, 1}, 0, 1, false, false,
     kPieceTaken | kMelted},
    {"last_part_lost", {"#####", "#S.E#", "#####"}, "R", 1, {2, 1}, 1, 1, false, true, kLost},
    {"flag_on_the_last_step_wins", {"####", "#SE#", "####"}, "R", 1, {2, 1}, 1, 1, true, false, kWon},
    {"after_a_win_inputs_do_nothing", {"#####", "#SE.#", "#####"}, "RR", 10, {2, 1}, 1, 1, true, false, kIgnored},
    {"after_a_loss_inputs_do_nothing", {"######", "#S...#", "######"}, "RL", 1, {2, 1}, 1, 1, false, true, kIgnored},
    // A slide on the way back carries the child past where its move began; the
    // step back of the move before is then refused, restores a part anyway,
    // and leaves the next step free of melting.
    {"refused_undo_leaves_the_next_step_free",
     {"#####", "#####", "##..#", "#S~##", "##.##", "#####"},
     "RUDLR", 10, {3, 2}, 0, 1, false, false, kMoved},
};

class RulesStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(RulesStep, EndsWhereTheGameDoes) {
    const StepCase& c = GetParam();
    const Board board = BoardFromText(c.rows, c.parts);
    const auto inputs = ParseRoute(c.inputs);
    ASSERT_TRUE(inputs);
    State s = StartState(board);
    uint32_t last = 0;
    for (Direction d : *inputs) {
        StepResult r = Play(board, s, d);
        s = r.state;
        last = r.events;
    }
    EXPECT_EQ(s.tile(), c.tile);
    EXPECT_EQ(s.melted, c.melted);
    EXPECT_EQ(s.historyLength, c.history);
    EXPECT_EQ(s.won, c.won);
    EXPECT_EQ(s.lost, c.lost);
    EXPECT_EQ(last & c.lastEvents, c.lastEvents) << "events were: " << [&] {
        std::string names;
        for (const char* n : EventNames(last)) names += std::string(n) + "; ";
        return names;
    }();
}

INSTANTIATE_TEST_SUITE_P(Rules, RulesStep, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(RulesState, RefusedUndoSetsTheFlagThatTheNextStepClears) {
    const Board board = BoardFromText({"#####", "#####", "##..#", "#S~##", "##.##", "#####"});
    State s = StateAfterInputs(board, *ParseRoute("RUDL"));
    EXPECT_TRUE(s.skipMelt);
    EXPECT_EQ(s.historyLength, 0);
    s = Play(board, s, Direction::Right).state;
    EXPECT_FALSE(s.skipMelt);
}

TEST(RulesState, KeysAndDoorsReadBack) {
    const Board board = BoardFromText({"#######", "#SaA.b#", "####B##", "#######"});
    State s = StateAfterInputs(board, *ParseRoute("R"));
    ASSERT_EQ(board.keys().size(), 2u);
    EXPECT_EQ(s.Key(0), State::KeyState::Placed);
    EXPECT_EQ(s.Key(1), State::KeyState::Lying);
    EXPECT_TRUE(s.DoorOpen(0));
    EXPECT_FALSE(s.DoorOpen(1));
    // Key b lies beyond door A; taken there it is beside door B.
    s = StateAfterInputs(board, *ParseRoute("RRRR"));
    EXPECT_EQ(s.Key(1), State::KeyState::Placed);
    EXPECT_TRUE(s.DoorOpen(1));
}

TEST(RulesState, EqualStatesHashAlikeAndHistoryTellsThemApart) {
    const Board board = BoardFromText({"######", "#S...#", "#....#", "######"});
    const State a = StateAfterInputs(board, *ParseRoute("RU"));
    const State b = StateAfterInputs(board, *ParseRoute("RU"));
    const State c = StateAfterInputs(board, *ParseRoute("UR"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(Hash(a), Hash(b));
    ASSERT_EQ(a.tile(), c.tile());
    ASSERT_EQ(a.melted, c.melted);
    EXPECT_NE(a, c);
    EXPECT_NE(Hash(a), Hash(c));
    EXPECT_EQ(FormatRoute(a.History()), "RU");
}

TEST(RulesBoard, PadsPairInReadingOrderAndKeysFindTheFirstDoor) {
    // Three pads of one colour: the first read leads to the last, the others
    // to the first. Two doors of one link: the key opens the first read.
    const Board board = BoardFromText({"#########", "#SpAp.pA#", "#a#######", "#########"});
    ASSERT_EQ(board.pads().size(), 3u);
    EXPECT_EQ(board.pads()[0].landing, (Tile{6, 1}));
    EXPECT_EQ(board.pads()[1].landing, (Tile{2, 1}));
    EXPECT_EQ(board.pads()[2].landing, (Tile{2, 1}));
    ASSERT_EQ(board.keys().size(), 1u);
    EXPECT_EQ(board.keys()[0].door, 0);
    EXPECT_EQ(board.doors()[0].at, (Tile{3, 1}));
}

TEST(RulesBoard, TextBoardsRejectWhatTheyCannotHold) {
    EXPECT_THROW(BoardFromText({"S.", "."}), std::invalid_argument);
    EXPECT_THROW(BoardFromText({"S?"}), std::invalid_argument);
    EXPECT_THROW(BoardFromText({}), std::invalid_argument);
}

TEST(RulesRoute, ParsesWhatPlayersWrite) {
    std::string error;
    EXPECT_EQ(FormatRoute(*ParseRoute("R r, U\td")), "RRUD");
    EXPECT_FALSE(ParseRoute("R X", &error));
    EXPECT_NE(error.find("X"), std::string::npos);
}

}  // namespace

namespace {

TEST(RulesState, ASlideThatNeverEndsTakesNoMoreInput) {
    // Standing on pad q, a step right slides over ice into pad p, out of its
    // twin onto ice again, into q's twin, back onto the first ice: round and
    // round. (Only a hand-made board can start on a pad.) With one ice tile
    // each side the lock-out breaks the loop; with two it does not.
    using namespace Ashgrove::Rules;
    BoardSpec spec;
    const std::string row = "#q~~p#p~~q#";
    spec.width = static_cast<int>(row.size());
    spec.height = 1;
    for (char c : row) spec.cells.push_back(*CellFromChar(c));
    spec.cells[1].start = true;
    const Board board(spec);
    const StepResult r = Play(board, StartState(board), Direction::Right);
    EXPECT_TRUE(r.Has(kEndless));
    EXPECT_TRUE(r.state.lost);
    EXPECT_TRUE(Play(board, r.state, Direction::Left).Has(kIgnored));
}

}  // namespace
