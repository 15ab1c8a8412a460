// Player input through the real devices: keys, gamepad, swipes and their
// thresholds, locked directions, the inverted vertical axis, and play
// stopping everything.
#include "AvatarScene.h"
#include "engine/input/Gamepad.h"
#include "engine/ui/UiScreen.h"

using namespace AvatarTest;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// S is in the middle with two free tiles on each side, so a step in any of the four directions is
// possible. Rows are z, and U goes to the next row down in this text.
const std::vector<std::string> kRoom = {
    "#######",
    "#.....#",
    "#.....#",
    "#..S..#",
    "#.....#",
    "#.....#",
    "#######",
};
// Must match the column and row of S in kRoom.
const Vector3 kStart(3, 0, 3);

// A finger put down at `from` and dragged by `by` in `steps` frames, then
// held there.
void Drag(Scene& s, Vector2 from, Vector2 by, int steps = 4) {
    // The touch gets a frame of its own at `from`, so that the moves after it count as dragging.
    s.touchscreen->BeginTouch(0, from);
    s.Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // The position is worked out from `from` each time, not added up: 60 pixels in 4 steps
        // give 15, 30, 45 and exactly 60. The finger stays down until the caller uses Lift.
        s.touchscreen->MoveTouch(0, from + by * (static_cast<float>(i) / steps));
        s.Frames(1);
    }
}
void Lift(Scene& s) {
    s.touchscreen->EndTouch(0);
    s.Frames(2);
}
}  // namespace

TEST(PlayerInputScene, KeysMoveAndADiagonalMovesSideways) {
    Scene s(kRoom);
    s.keyboard->SetKey("w", true);
    s.keyboard->SetKey("d", true);
    // Two frames are about 0.033 s, longer than the 0.02 s physics step, so at least one physics
    // step sees both keys. The release then comes long before the step ends, which keeps the walk
    // to one tile.
    s.Frames(2);
    s.Release();
    s.FramesUntil([&] { return !s.Movement().IsStepRunning(); });
    s.Frames(5);
    // Only x changes: of the two held directions the sideways one wins, and the step is not
    // diagonal.
    EXPECT_TRUE(Near(s.Position(), kStart + Vector3(1, 0, 0)));
}

TEST(PlayerInputScene, InvertedVerticalAxisSwapsUpAndDown) {
    struct Case {
        char key;
        bool invert;
        Vector3 to;
    };
    // Inverting turns U from z + 1 into z - 1 and D the other way round. The L case shows that the
    // horizontal axis is left alone.
    for (const Case& c : {Case{'U', false, {3, 0, 4}}, Case{'U', true, {3, 0, 2}}, Case{'D', true, {3, 0, 4}},
                          Case{'L', true, {2, 0, 3}}}) {
        // Each case needs its own scene, both to begin at the middle tile and to keep the setting
        // from reaching the next case.
        Scene s(kRoom);
        GameManager::Get->InvertYAxis = c.invert;
        s.Steps(std::string(1, c.key));
        EXPECT_TRUE(Near(s.Position(), c.to)) << c.key << " invert " << c.invert;
    }
}

TEST(PlayerInputScene, GamepadDpadAndStickMove) {
    Scene s(kRoom);
    auto& pad = Engine::Devices::AddGamepad();
    pad.dpad.left.Set(true);
    s.Frames(2);
    // Let go while the step is running, so it completes but no second one follows.
    pad.dpad.left.Set(false);
    s.FramesUntil([&] { return !s.Movement().IsStepRunning(); });
    s.Frames(5);
    EXPECT_TRUE(Near(s.Position(), kStart + Vector3(-1, 0, 0)));
    pad.leftStick.Set({0.f, -1.f});
    s.Frames(2);
    pad.leftStick.Set({0.f, 0.f});
    s.FramesUntil([&] { return !s.Movement().IsStepRunning(); });
    s.Frames(5);
    // The stick starts from where the pad's step ended, so both offsets add up: (2, 0, 3) and then
    // (2, 0, 2).
    EXPECT_TRUE(Near(s.Position(), kStart + Vector3(-1, 0, -1)));
}

TEST(PlayerInputScene, SwipeNeedsMoreThanSeventyPixels) {
    Scene s(kRoom);
    Drag(s, {300, 300}, {60, 0});
    // Holding still below the threshold must not turn into a swipe however many physics steps
    // pass.
    s.Frames(10);
    EXPECT_EQ(s.History(), 0) << "60 pixels is no swipe";
    // The same finger goes on, and the drag counts from where it went down: 371 - 300 is 71
    // pixels.
    s.touchscreen->MoveTouch(0, {371, 300});
    s.Frames(3);
    EXPECT_EQ(s.History(), 1) << "71 pixels is";
    Lift(s);
    s.FramesUntil([&] { return !s.Movement().IsStepRunning(); });
    s.Frames(5);
    EXPECT_TRUE(Near(s.Position(), kStart + Vector3(1, 0, 0)));
    EXPECT_EQ(s.Input().meanDrag, Vector2(0.f)) << "a swipe that ends resets the drag";
}

// The same length on the glass is a swipe on every screen: on a display that
// reports its density the threshold follows it (here 480 pixels per inch,
// three times the baseline, so 70 pixels is no swipe and 211 are).
TEST(PlayerInputScene, SwipeThresholdFollowsTheDisplayDensity) {
    struct Case {
        float dpi, shortDrag, longDrag;
    };
    // The baseline is 160 pixels per inch with a threshold of 70. At 480 it is 210, between 200
    // and 215; at 80 it is 35, between 30 and 40.
    const Case cases[] = {{480.f, 200.f, 215.f}, {80.f, 30.f, 40.f}};
    for (const Case& c : cases) {
        Engine::UiScreen::SetDpi(c.dpi);
        {
            // The inner block ends the scene before the density is put back.
            Scene s(kRoom);
            Drag(s, {300, 300}, {c.shortDrag, 0});
            s.Frames(10);
            EXPECT_EQ(s.History(), 0) << c.dpi << " dpi: " << c.shortDrag << " px";
            s.touchscreen->MoveTouch(0, {300 + c.longDrag, 300});
            s.Frames(3);
            EXPECT_EQ(s.History(), 1) << c.dpi << " dpi: " << c.longDrag << " px";
            Lift(s);
        }
        // The density is global and would otherwise carry over into later scenes. Zero stands for
        // an unknown density.
        Engine::UiScreen::SetDpi(0.f);
    }
    // 25.4 mm are one inch, so the result is the baseline density itself.
    EXPECT_NEAR(Engine::UiScreen::MillimetresToPixels(25.4f), 160.f, 1e-3f) << "unknown density: the baseline";
}

TEST(PlayerInputScene, SwipeDirectionMustLieNearAnAxis) {
    struct Case {
        Vector2 by;
        Vector3 step;
    };
    // The angle from the nearer axis decides. (200, 180) is 42 degrees off and refused, (200, 170)
    // is about 40.4 degrees off and accepted, so the limit lies between them. A zero step means
    // the avatar stays where it is.
    for (const Case& c : {Case{{200, 200}, {0, 0, 0}}, Case{{200, 180}, {0, 0, 0}}, Case{{200, 170}, {1, 0, 0}}, Case{{200, 150}, {1, 0, 0}},
                          Case{{-60, 200}, {0, 0, 1}}, Case{{0, -120}, {0, 0, -1}}}) {
        Scene s(kRoom);
        Drag(s, {400, 300}, c.by, 6);
        s.Frames(5);
        Lift(s);
        s.FramesUntil([&] { return !s.Movement().IsStepRunning(); });
        s.Frames(5);
        EXPECT_TRUE(Near(s.Position(), kStart + c.step)) << c.by.x << ", " << c.by.y;
    }
}

TEST(PlayerInputScene, ShortTouchLeavesItsDragForTheNextTouch) {
    Scene s(kRoom);
    Drag(s, {300, 300}, {40, 0});
    Lift(s);
    EXPECT_EQ(s.History(), 0);
    // A touch that never became a swipe keeps its drag when it ends, unlike a finished swipe,
    // which resets it to zero.
    EXPECT_EQ(s.Input().meanDrag, Vector2(40.f, 0.f));
    // 40 kept pixels and 40 new ones make 80, above the threshold of 70, though neither touch
    // reaches it alone. The jump from 340 to 500 between the touches does not count.
    Drag(s, {500, 300}, {40, 0});
    s.Frames(2);
    EXPECT_EQ(s.History(), 1) << "the second touch starts from the first one's 40 pixels";
    Lift(s);
}

TEST(PlayerInputScene, FingerHeldStillAfterASwipeKeepsWalking) {
    Scene s(kRoom);
    Drag(s, {300, 300}, {0, 100});
    // A move is recorded when its step starts, so this returns early in the second step. The
    // finger has not moved since the drag, yet its direction still holds.
    s.FramesUntil([&] { return s.History() == 2; }, 200);
    EXPECT_EQ(s.History(), 2);
    Lift(s);
    s.FramesUntil([&] { return !s.Movement().IsStepRunning(); });
    s.Frames(30);
    EXPECT_EQ(s.History(), 2) << "lifting stops the walk";
    EXPECT_TRUE(Near(s.Position(), kStart + Vector3(0, 0, 2)));
}

TEST(PlayerInputScene, LockedDirectionsRaiseNothing) {
    Scene s(kRoom);
    std::vector<Vector2> moves;
    s.Input().OnMove.AddListener([&](Vector2 d) { moves.push_back(d); });
    // Only the third flag, up, is left open. The swipe to the left and the R key are both stopped
    // before the event, so the lock covers touch and keys alike.
    s.Input().EnableInputs(false, false, true, false);
    Drag(s, {400, 300}, {-120, 0});
    s.Frames(5);
    Lift(s);
    s.Steps("R");
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(s.History(), 0);
    s.Steps("U");
    ASSERT_FALSE(moves.empty());
    // The first direction ever raised is up, so nothing from the locked attempts was kept and sent
    // late.
    EXPECT_EQ(moves.front(), Vector2(0, 1));
    EXPECT_EQ(s.History(), 1);
}

TEST(PlayerInputScene, NothingHappensWhileNotPlaying) {
    Scene s(kRoom);
    int onMove = 0, released = 0;
    s.Input().OnMove.AddListener([&](Vector2) { ++onMove; });
    s.Input().OnInputReleased.AddListener([&] { ++released; });
    // Switched off before any input, so neither a press nor its release may raise an event. The
    // 120 pixel drag would otherwise be a clear swipe.
    GameManager::Get->IsPlaying = false;
    s.Press('U');
    s.Frames(10);
    s.Release();
    Drag(s, {300, 300}, {0, 120});
    Lift(s);
    s.Frames(10);
    EXPECT_EQ(onMove, 0);
    EXPECT_EQ(released, 0);
    EXPECT_EQ(s.History(), 0);
    EXPECT_TRUE(Near(s.Position(), kStart));
}

TEST(PlayerInputScene, LettingGoOfAKeyStopsTheWalkOnTheNextPhysicsStep) {
    Scene s(kRoom);
    s.Press('U');
    s.Frames(20);
    ASSERT_TRUE(s.Movement().IsWalking());
    s.Release();
    // 3 frames are 0.05 s, enough for at least two physics steps to notice the release, but far
    // too short for the one-second step to end.
    s.Frames(3);
    EXPECT_FALSE(s.Movement().IsWalking());
    EXPECT_TRUE(s.Movement().IsStepRunning()) << "the step under way still completes";
    s.FramesUntil([&] { return !s.Movement().IsStepRunning(); });
    s.Frames(5);
    EXPECT_TRUE(Near(s.Position(), kStart + Vector3(0, 0, 1)));
}

TEST(PlayerInputScene, PlaceholderTouchInputIsNotImplemented) {
    // Built on its own without a scene: each of its four calls throws at once instead of returning
    // a neutral value.
    Ashgrove::Core::TouchInput input;
    EXPECT_THROW(input.MoveDirection(), std::logic_error);
    EXPECT_THROW(input.AcceptButton(), std::logic_error);
    EXPECT_THROW(input.CancelButton(), std::logic_error);
    EXPECT_THROW(input.BackButton(), std::logic_error);
}

TEST(PlayerInputScene, TouchEndingInAFrameWithoutAPhysicsStepStillEndsTheSwipe) {
    Scene s(kRoom);
    Drag(s, {300, 300}, {100, 0});
    s.FramesUntil([&] { return s.History() == 1; });
    // The finger lifts in a frame too short for a physics step: the end is
    // seen only in that frame's touches.
    s.touchscreen->EndTouch(0);
    const uint64_t steps = s.world.time().fixedStepCount;
    // 1 ms is far below the 0.02 s physics step. Code that looked for the end of a touch only in
    // physics steps would miss this one and keep the swipe alive.
    s.world.RunFrame(0.001f);
    // Time left over from earlier frames could still complete a physics step, and then the case
    // would not be tested at all.
    ASSERT_EQ(s.world.time().fixedStepCount, steps);
    s.FramesUntil([&] { return !s.Movement().IsStepRunning(); });
    s.Frames(10);
    // Read only after the running step has ended, so that later growth can come from the tap
    // alone.
    const int before = s.History();
    // A tap that does not move must not replay the old swipe.
    s.touchscreen->BeginTouch(1, {300, 300});
    s.Frames(5);
    s.touchscreen->EndTouch(1);
    // A full second, ample time for an old swipe to show up as a new move.
    s.Frames(60);
    EXPECT_EQ(s.History(), before);
    EXPECT_FALSE(s.Movement().IsWalking());
}
