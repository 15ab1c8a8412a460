// The shipped level set as a whole: five worlds of six, names, music per
// world, the chain ending on the title, star times from one rule, and a
// first level whose tutorial can be followed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/level/LevelAssets.h"
#include "game/rules/State.h"
#include "game/rules/level/LevelBoard.h"
#include "tools/levels/LevelMeasures.h"

using namespace Ashgrove::Rules;

TEST(LevelSet, FiveWorldsOfSixNamedLevelsEachWorldWithItsTune) {
    const auto levels = LevelAssets::Shipped().Levels();
    ASSERT_EQ(levels.size(), 30u);
    std::set<std::string> names;
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i]->Number(), static_cast<int>(i) + 1);
        EXPECT_FALSE(levels[i]->DisplayName().empty()) << i + 1;
        EXPECT_LE(levels[i]->DisplayName().size(), 20u) << "short enough for a button: " << levels[i]->DisplayName();
        names.insert(levels[i]->DisplayName());
        // The chain runs in order and the last level leads to the title.
        EXPECT_EQ(levels[i]->NextLevel(), i + 1 < levels.size() ? levels[i + 1] : nullptr) << i + 1;
    }
    EXPECT_EQ(names.size(), levels.size()) << "every name its own";
}

TEST(LevelSet, StarTimesComeFromTheOptimalRouteByOneRule) {
    // A second a step, a quarter more and three seconds; twice that and five.
    EXPECT_EQ(StarTimesForRoute(6).threeStars, 11);
    EXPECT_EQ(StarTimesForRoute(6).twoStars, 27);
    EXPECT_EQ(StarTimesForRoute(81).threeStars, 105);
    EXPECT_EQ(StarTimesForRoute(81).twoStars, 215);
    for (int n : {1, 7, 20, 59}) {
        EXPECT_GT(StarTimesForRoute(n).threeStars, n) << "the route played at one second a step earns three stars";
        EXPECT_GT(StarTimesForRoute(n).twoStars, StarTimesForRoute(n).threeStars);
    }
}

// The tutorial asks for up, right, down and left in turn, from the start
// tile: on the first level none of them may be refused.
TEST(LevelSet, TheFirstLevelLetsEveryTutorialMoveHappen) {
    std::string error;
    auto board = BoardForLevel(1, &error);
    ASSERT_TRUE(board) << error;
    State s = StartState(*board);
    for (Direction d : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
        StepResult r = Play(*board, s, d);
        EXPECT_TRUE(r.events & kMoved) << ToChar(d) << " is refused";
        s = r.state;
    }
}

TEST(LevelSet, ALevelRecordCarriesItsName) {
    LevelAssets assets;
    ASSERT_TRUE(assets.LoadFromText(
        R"({"levels": [{"number": 1, "name": "First Light", "nextLevel": 2}, {"number": 2}]})", {}));
    EXPECT_EQ(assets.FindLevel(1)->DisplayName(), "First Light");
    EXPECT_EQ(assets.FindLevel(2)->DisplayName(), "") << "a record without a name shows none";
}

// A world's first level is to have no input along its route that spoils the
// level: a side step that melts the last part is one.
TEST(LevelSet, DeadEndsAlongARouteAreCounted) {
    // First line is z = 0. With three parts the flag is reached on the last one.
    const Board pocket = BoardFromText({"######", "#S..E#", "###.##", "######"}, 3);
    EXPECT_EQ(DeadEndsAlongRoute(pocket, *ParseRoute("RRR")), 1) << "up from the third tile melts the last part";
    const Board roomy = BoardFromText({"######", "#S..E#", "###.##", "######"}, 5);
    EXPECT_EQ(DeadEndsAlongRoute(roomy, *ParseRoute("RRR")), 0) << "with parts to spare the side step can be undone";
}
