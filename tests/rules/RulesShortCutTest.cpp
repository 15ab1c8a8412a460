// Steps onto plain tiles skip the pass-by-pass walk; on random boards with
// every element the short cut must give what the full walk gives.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/rules/State.h"

namespace {

using namespace Ashgrove::Rules;

// Repeated characters weight the draw: 6 of the 21 are plain floor and 3 are ice. The border stays
// wall, and the start and flag are written last so that a random cell cannot replace them.
std::vector<std::string> RandomBoard(std::mt19937& random) {
    const std::string cells = "......#O~~~12aAbBppqq";
    std::vector<std::string> rows(7, std::string(9, '#'));
    for (int z = 1; z < 6; ++z)
        for (int x = 1; x < 8; ++x) rows[static_cast<size_t>(z)][static_cast<size_t>(x)] = cells[random() % cells.size()];
    rows[1][1] = 'S';
    rows[5][7] = 'E';
    return rows;
}

// The fixed seed makes a reported board number repeatable. At most 300 × 30 = 9000 inputs are
// played, and the final count fails the test if games end too early to compare much.
TEST(RulesShortCut, PlainStepsGiveWhatTheFullWalkGives) {
    std::mt19937 random(7);
    int steps = 0;
    for (int board = 0; board < 300; ++board) {
        const Board b = BoardFromText(RandomBoard(random));
        State s = StartState(b);
        for (int i = 0; i < 30 && !s.Over(); ++i) {
            const Direction d = kDirections[random() % 4];
            detail::followEveryPass = true;
            const StepResult full = Play(b, s, d);
            // Lowered before the checks, so a failed ASSERT also leaves this shared flag false.
            detail::followEveryPass = false;
            const StepResult quick = Play(b, s, d);
            ASSERT_EQ(full.state, quick.state) << "board " << board << " input " << i;
            ASSERT_EQ(full.events, quick.events) << "board " << board << " input " << i;
            s = quick.state;
            ++steps;
        }
    }
    EXPECT_GT(steps, 3000);
}

}  // namespace
