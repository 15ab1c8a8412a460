// Move commands on a real board: the history, undo by moving straight back,
// the busy flags and the full rewind.
#include "AvatarScene.h"

using namespace AvatarTest;
using Ashgrove::Core::CommandsManager;
using Engine::Vector3;

namespace {
// Columns are x and rows are z, so S stands at (1, 0, 1), U moves one row down in this text to z +
// 1, and R moves to x + 1.
const std::vector<std::string> kRoom = {
    "#######",
    "#S....#",
    "#.....#",
    "#.....#",
    "#######",
};

// Runs from the oldest move to the newest, one initial each: after "UR" it gives "FR", and an undo
// takes the last letter away.
std::string HistoryText() {
    std::string out;
    for (auto& c : CommandsManager::History()) out += ToString(c->Direction())[0];
    return out;
}
}  // namespace

// A step costs one part. D is the opposite of the newest entry, so it removes that entry instead
// of adding a "B", and its part returns: total - 2 becomes total - 1.
TEST(CommandsScene, ForwardForwardBackwardKeepsOneForwardAndGivesThePartBack) {
    Scene s(kRoom);
    const int total = s.Body().TotalParts();
    s.Steps("UU");
    EXPECT_EQ(HistoryText(), "FF");
    EXPECT_EQ(s.Remaining(), total - 2);
    s.Steps("D");
    EXPECT_EQ(HistoryText(), "F");
    EXPECT_EQ(s.Remaining(), total - 1) << "the undo melted nothing and restored one part";
    EXPECT_TRUE(Near(s.Position(), Vector3(1, 0, 2)));
}

TEST(CommandsScene, UndoFollowsTheHistoryNewestFirst) {
    Scene s(kRoom);
    s.Steps("UR");
    EXPECT_EQ(HistoryText(), "FR");
    // L undoes only because R is the newest entry. Once R is gone, F is the newest and D can undo
    // it.
    s.Steps("L");
    EXPECT_EQ(HistoryText(), "F");
    s.Steps("D");
    EXPECT_EQ(HistoryText(), "");
    EXPECT_TRUE(Near(s.Position(), Vector3(1, 0, 1)));
    EXPECT_EQ(s.Remaining(), s.Body().TotalParts());
}

TEST(CommandsScene, MoveIntoWallRecordsNothing) {
    Scene s(kRoom);
    // The tile left of S is wall. The refusal runs the completion inside the call, so both busy
    // flags must be down again although no step ever ran.
    s.Steps("L");
    EXPECT_EQ(s.History(), 0);
    EXPECT_FALSE(s.Input()._isHandlingCommand) << "the refused move's completion already ran";
    EXPECT_FALSE(s.Input()._buttonA->IsExecuting());
}

TEST(CommandsScene, HeldDirectionRaisesOnMoveEveryPhysicsStepButStartsNothingWhileBusy) {
    Scene s(kRoom);
    int onMove = 0;
    s.Input().OnMove.AddListener([&](Engine::Vector2) { ++onMove; });
    s.Press('R');
    const uint64_t firstStep = s.world.time().fixedStepCount;
    // At 60 frames a second this is 0.5 s, about 25 physics steps, while the first step of a walk
    // takes a full second. The event repeats all that time but only one move is recorded.
    s.Frames(30);  // half a step
    EXPECT_EQ(s.History(), 1);
    EXPECT_GE(onMove, static_cast<int>(s.world.time().fixedStepCount - firstStep));
    s.Release();
}

TEST(CommandsScene, RewindUndoesEveryMoveInQuarterSecondSteps) {
    Scene s(kRoom);
    s.Steps("URR");
    ASSERT_EQ(HistoryText(), "FRR");
    // Drops what was logged before, so the count of rewind steps below belongs to this rewind
    // alone.
    s.log.Clear();
    bool done = false;
    double start = s.world.time().time;
    CommandsManager::Instance->StartRewindCommands(s.Movement(), [&] { done = true; });
    EXPECT_TRUE(CommandsManager::isRewinding);
    // Input is ignored while it runs.
    s.Press('R');
    ASSERT_TRUE(s.FramesUntil([&] { return done; }));
    s.Release();
    double took = s.world.time().time - start;
    EXPECT_EQ(s.log.Count("Done rewind step"), 3u);
    // Three steps of 0.25 s take 0.75 s. The rest of the 1.2 s is slack, still far below the 3 s
    // of full-length steps.
    EXPECT_LT(took, 1.2) << "three quarter-second steps, not three seconds";
    EXPECT_FALSE(CommandsManager::isRewinding);
    // Also shows that the held R added no move during the rewind.
    EXPECT_EQ(s.History(), 0);
    // A step's last pass ends just short of its tile, so a few frames are left for the snap before
    // the position is compared.
    s.Frames(3);
    EXPECT_TRUE(Near(s.Position(), Vector3(1, 0, 1)));
    EXPECT_TRUE(Near(s.Avatar().transform().forward(), Vector3(0, 0, 1))) << "faces its starting direction";
    EXPECT_EQ(s.Anim().GetInteger("State"), 0);
    EXPECT_EQ(s.Remaining(), s.Body().TotalParts());
    EXPECT_FALSE(s.Movement().IsWalking());
}

TEST(CommandsScene, RewindOfAnEmptyHistoryCompletesInsideTheCall) {
    Scene s(kRoom);
    bool done = false;
    // With nothing to undo the callback runs before this call returns, so whatever the callback
    // uses must be ready beforehand. No frame is run before the checks.
    CommandsManager::Instance->StartRewindCommands(s.Movement(), [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(CommandsManager::isRewinding);
    EXPECT_EQ(s.Anim().GetInteger("State"), 0);
}

TEST(CommandsScene, RewindStartedDuringAStepLetsItFinishFirst) {
    Scene s(kRoom);
    s.Steps("U");
    s.Press('R');
    // 20 frames are a third of the one-second step, so the rewind is requested while R is still
    // under way.
    s.Frames(20);
    s.Release();
    ASSERT_TRUE(s.Movement().IsStepRunning());
    bool done = false;
    CommandsManager::Instance->StartRewindCommands(s.Movement(), [&] { done = true; });
    ASSERT_TRUE(s.FramesUntil([&] { return done; }));
    // U and the interrupted R are both undone: R first completes and then counts as a normal
    // entry, which gives two rewind steps.
    EXPECT_EQ(s.log.Count("Done rewind step"), 2u);
    s.Frames(3);
    EXPECT_TRUE(Near(s.Position(), Vector3(1, 0, 1)));
}

TEST(CommandsScene, NewGameplaySceneNeverStartsWithMovesBlocked) {
    Scene s(kRoom);
    s.Steps("UR");
    bool done = false;
    CommandsManager::Instance->StartRewindCommands(s.Movement(), [&] { done = true; });
    // 5 frames are about 0.08 s, well inside the first quarter-second rewind step, so the scene is
    // replaced in the middle of a rewind.
    s.Frames(5);
    ASSERT_TRUE(CommandsManager::isRewinding);
    s.world.LoadScene(GameManager::GAMEPLAY_NAME);
    s.Frames(3);
    EXPECT_FALSE(done);
    // The flag is static and so outlives the scene. If it stayed set, the new scene would ignore
    // input. The callback of the abandoned rewind is dropped, not run late.
    EXPECT_FALSE(CommandsManager::isRewinding);
    EXPECT_EQ(s.History(), 0);
    s.Steps("R");
    EXPECT_TRUE(Near(s.Position(), Vector3(2, 0, 1)));
}
