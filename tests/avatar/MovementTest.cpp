// Grid movement on a real board: step timing, snapping, refusals, walking on
// and the won state.
#include "AvatarScene.h"

using namespace AvatarTest;
using Engine::Vector3;

namespace {
// S is at (1, 0, 1) with seven free tiles to its right and wall to its left. The second free row,
// z = 2, is there for the test that moves a running step elsewhere.
const std::vector<std::string> kCorridor = {
    "##########",
    "#S.......#",
    "#........#",
    "##########",
};
}  // namespace

TEST(PlayerMovementScene, AvatarStandsOnTheStartTileFacingForward) {
    Scene s(kCorridor);
    EXPECT_TRUE(Near(s.Position(), Vector3(1, 0, 1)));
    EXPECT_TRUE(Near(s.Movement().InitialForward(), Vector3(0, 0, 1)));
    EXPECT_EQ(s.Anim().GetInteger("State"), 0);
}

TEST(PlayerMovementScene, OneSecondStepTakesFiftyOnePassesAndSnapsOntoTheTile) {
    Scene s(kCorridor);
    std::vector<float> xs;
    // Taken before Move, because the first pass already runs inside that call.
    uint64_t startStep = s.world.time().fixedStepCount;
    uint64_t endStep = 0;
    // Runs at the moment of completion, before the snap, which is why it catches the position just
    // short of 2.
    s.Movement().MovementCompleted.AddListener([&] {
        endStep = s.world.time().fixedStepCount;
        xs.push_back(s.Position().x);
    });
    bool done = false;
    ASSERT_TRUE(s.Movement().Move(MovementDirection::Right, [&] { done = true; }, 1.f));
    // The first pass ran inside Move, at fraction 0.
    EXPECT_FLOAT_EQ(s.Position().x, 1.f);
    ASSERT_TRUE(s.FramesUntil([&] { return done; }));
    // Physics runs every 0.02 s, so 50 steps make the one second asked for.
    EXPECT_EQ(endStep - startStep, 50u) << "51 passes: one at once, fifty on the following physics steps";
    ASSERT_EQ(xs.size(), 1u);
    EXPECT_NEAR(xs[0], 2.f, 1e-5f);
    EXPECT_NE(xs[0], 2.f) << "the last pass stops just short of the tile";
    s.Frames(2);
    // Compared exactly on purpose: a small error left here would become the starting point of the
    // next step.
    EXPECT_EQ(s.Position().x, 2.f) << "the snap lands exactly on the tile";
    EXPECT_TRUE(Near(s.Avatar().transform().forward(), Vector3(1, 0, 0)));
}

TEST(PlayerMovementScene, MoveIntoWallIsRefusedAtOnceAndLeavesTheAvatarIdle) {
    Scene s(kCorridor);
    int calls = 0;
    bool started = s.Movement().Move(MovementDirection::Left, [&] { ++calls; }, 1.f);
    EXPECT_FALSE(started);
    // The callback runs although Move returns false, so a caller that waits for it is never left
    // hanging by a wall.
    EXPECT_EQ(calls, 1) << "a refused move calls back inside Move";
    EXPECT_EQ(s.Anim().GetInteger("State"), 0);
    EXPECT_EQ(s.Remaining(), s.Body().TotalParts()) << "a refused move melts nothing";
    // As long as the step would have taken, so a move that started in spite of the refusal would
    // show.
    s.Frames(60);
    EXPECT_TRUE(Near(s.Position(), Vector3(1, 0, 1)));
}

TEST(PlayerMovementScene, ObstacleDistanceRule) {
    Scene s(kCorridor);
    struct Case {
        Vector3 target;
        bool valid;
    };
    // Obstacles sit at y = -0.5; only x and z count, against 0.8.
    for (const Case& c : {Case{{0, 0, 1}, false}, Case{{2, 0, 1}, true}, Case{{0.21f, 0, 1}, false},
                          Case{{0.8f, 0, 1}, true}, Case{{1, 0, 0.8f}, true}, Case{{1, 0, 0.79f}, false}}) {
        EXPECT_EQ(s.Movement().IsValidMovement(c.target), c.valid) << Engine::ToString(c.target);
    }
}

TEST(PlayerMovementScene, HeldDirectionWalksOnAndStepsShortenToTheMinimum) {
    Scene s(kCorridor);
    s.Press('R');
    std::vector<double> completions;
    // Uses the physics clock because steps complete in physics steps, so the differences are not
    // blurred by frame times.
    s.Movement().MovementCompleted.AddListener([&] { completions.push_back(s.world.time().fixedTime); });
    s.FramesUntil([&] { return completions.size() >= 4; }, 400);
    s.Release();
    ASSERT_GE(completions.size(), 4u);
    EXPECT_NEAR(completions[0], 1.0, 0.05) << "the first step of a walk keeps its full second";
    double second = completions[1] - completions[0];
    double fourth = completions[3] - completions[2];
    EXPECT_LT(second, 1.0);
    EXPECT_LT(fourth, second);
    // A step can only end on a physics step: 0.35 s is 17.5 of them, which becomes 18, or 0.36 s.
    EXPECT_NEAR(fourth, 0.36, 0.03) << "after 1.7 s of walking a step takes 0.35 s";
    EXPECT_FLOAT_EQ(s.Movement().CurrentStepTime(), 0.35f);
    // The animation speeds up as the steps get shorter, so the legs keep up with the ground
    // covered.
    EXPECT_NEAR(s.Anim().speed, 1.65f, 1e-4f);
}

TEST(PlayerMovementScene, ReleasingStopsTheWalkAfterTheRunningStep) {
    Scene s(kCorridor);
    s.Press('R');
    s.Frames(20);
    s.Release();
    s.FramesUntil([&] { return !s.Movement().IsStepRunning(); });
    // 1.5 s, longer than a full first step, so a further step would have moved the avatar off x =
    // 2.
    s.Frames(90);
    EXPECT_TRUE(Near(s.Position(), Vector3(2, 0, 1))) << "the running step completes, no further one starts";
    EXPECT_EQ(s.Anim().GetInteger("State"), 0);
}

TEST(PlayerMovementScene, AfterTheWinNoMoveStartsAndNoCallbackRuns) {
    Scene s(kCorridor);
    Ashgrove::Core::LevelManager::Get->Win();
    int calls = 0;
    // Unlike a move into a wall, this refusal drops the callback. Code that waits for a completion
    // gets none once the level is won.
    EXPECT_FALSE(s.Movement().Move(MovementDirection::Right, [&] { ++calls; }, 1.f));
    s.Frames(90);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Near(s.Position(), Vector3(1, 0, 1)));
    EXPECT_EQ(s.Remaining(), s.Body().TotalParts());
}

TEST(PlayerMovementScene, SlidingOnLengthensTheStepAndCarriesItOneTileFurther) {
    Scene s(kCorridor);
    bool done = false;
    ASSERT_TRUE(s.Movement().Move(MovementDirection::Right, [&] { done = true; }, 1.f));
    s.Frames(15);  // a quarter of the way
    // The step runs from x = 1 to x = 2, so one tile further in the same direction is (3, 0, 1).
    Vector3 beyond = s.Movement().GetFinalPosition() + DirectionVector(s.Movement().GetLastMovementDirection());
    // Checked first because the new target has to be a free tile for the slide to mean anything.
    ASSERT_TRUE(s.Movement().IsValidMovement(beyond));
    s.Movement().SetNewFinalPosition(beyond);
    // The second tile adds half a second to the one-second step.
    EXPECT_FLOAT_EQ(s.Movement().CurrentStepTime(), 1.5f);
    double start = s.world.time().time;
    ASSERT_TRUE(s.FramesUntil([&] { return done; }));
    s.Frames(2);
    EXPECT_EQ(s.Position(), Vector3(3, 0, 1));
    // The 0.25 s already walked still counts, so 1.25 s remain. The tolerance covers the two extra
    // frames and the rounding to whole physics steps.
    EXPECT_NEAR(s.world.time().time - start, 1.5 - 0.25, 0.06);
}

TEST(PlayerMovementScene, MovingTheStepElsewhereKeepsItsFractionAndDirection) {
    Scene s(kCorridor);
    bool done = false;
    ASSERT_TRUE(s.Movement().Move(MovementDirection::Right, [&] { done = true; }, 1.f));
    s.Frames(30);
    // The vector is the new start of the step, not its target. Half of the way is done, so the
    // avatar appears near x = 5.5 and ends one tile to the right, at (6, 0, 2).
    s.Movement().UpdateMovementPosition(Vector3(5, 0, 2));
    s.Frames(1);
    EXPECT_GT(s.Position().x, 5.4f);
    EXPECT_LT(s.Position().x, 5.6f);
    EXPECT_FLOAT_EQ(s.Position().z, 2.f);
    ASSERT_TRUE(s.FramesUntil([&] { return done; }));
    s.Frames(2);
    EXPECT_EQ(s.Position(), Vector3(6, 0, 2));
}

TEST(PlayerMovementScene, FastWalkStartsEveryStepFromTheTileItLandedOn) {
    std::string row = "#S";
    // Nine tiles: the walk stays within the ten parts of the body.
    for (int i = 0; i < 9; ++i) row += ".";
    row += "#";
    // The walls must be as wide as the row to close the corridor on both sides.
    const std::string wall(row.size(), '#');
    Scene s({wall, row, wall});
    std::vector<float> landed;
    // Reads the target tile, because the avatar itself is still just short of it at this moment.
    s.Movement().MovementCompleted.AddListener([&] { landed.push_back(s.Movement().GetFinalPosition().x); });
    s.Press('R');
    // Nine full-second steps would fill these 9 s, but steps shorten during the walk, so all nine
    // fit with time to spare. R then stays held against the wall, which must add no move.
    s.Frames(60 * 9);
    s.Release();
    s.Frames(60);
    // Nine tiles east of the start, nine steps, each ending on a tile.
    EXPECT_EQ(s.Position(), Vector3(10, 0, 1));
    EXPECT_EQ(s.History(), 9);
    ASSERT_EQ(landed.size(), 9u);
    // The tiles are 2 to 10. Steps that began from the point just short of a tile would add up
    // their error along the walk.
    for (size_t i = 0; i < landed.size(); ++i) EXPECT_FLOAT_EQ(landed[i], 2.f + static_cast<float>(i)) << i;
}
