// What a player sees and hears when a tile refuses a move: the child leans
// toward the wall and back with a soft knock, once per press; one press
// never undoes twice, even when the undo's own step is refused; and a touch
// the platform takes away leaves no swipe behind to steer later moves.
#include "AvatarScene.h"
#include "engine/audio/SoftwareMixer.h"
#include "game/avatar/MoveBump.h"

using namespace AvatarTest;
using Engine::Vector2;
using Engine::Vector3;

namespace {

MoveBump& Bump(Scene& s) { return *s.Avatar().GetComponent<MoveBump>(); }

Vector3 ModelOffset(Scene& s) {
    Vector3 p = s.Avatar().transform().Find("Model")->localPosition();
    return Vector3(p.x, 0.f, p.z);  // the pose breathes up and down
}

Vector3 BoardDirection(char c) {
    switch (c) {
        case 'U': return {0, 0, 1};
        case 'D': return {0, 0, -1};
        case 'L': return {-1, 0, 0};
        default: return {1, 0, 0};
    }
}

}  // namespace

TEST(RefusedMove, AWallMakesTheChildLeanTowardItOncePerPressWithASound) {
    for (char c : std::string("UDLR")) {
        Scene s({"###", "#S#", "###"});
        const Vector3 at = s.Position();
        // Held for a third of a second: the tile refuses on every physics step.
        s.Press(c);
        float deepest = 0.f;
        int knocks = 0;
        for (int i = 0; i < 20; ++i) {
            const size_t voices = Engine::SoftwareMixer::Default().VoiceCount();
            const int before = Bump(s).bumps();
            s.Frames(1);
            // The knock starts in the frame of the bump.
            if (Bump(s).bumps() > before) knocks += Engine::SoftwareMixer::Default().VoiceCount() == voices + 1;
            // The lean is in world space, whichever way the child faces.
            Vector3 worldLean = s.Avatar().transform().rotation() * ModelOffset(s);
            deepest = std::max(deepest, glm::dot(worldLean, BoardDirection(c)));
        }
        s.Release();
        s.Frames(30);
        EXPECT_EQ(Bump(s).bumps(), 1) << c;
        EXPECT_EQ(knocks, 1) << c << ": one knock";
        EXPECT_GT(deepest, 0.08f) << c;
        EXPECT_LT(glm::length(ModelOffset(s)), 1e-4f) << c << ": back in place";
        EXPECT_TRUE(Near(s.Position(), at)) << c;
        EXPECT_EQ(s.Remaining(), 10) << c;
        // A new press knocks again.
        s.Press(c);
        s.Frames(3);
        s.Release();
        s.Frames(3);
        EXPECT_EQ(Bump(s).bumps(), 2) << c;
    }
}

TEST(RefusedMove, AStepThatGoesThroughDoesNotBump) {
    Scene s({"#####", "#S..#", "#####"});
    s.Steps("R");
    EXPECT_EQ(Bump(s).bumps(), 0);
    EXPECT_EQ(ModelOffset(s), Vector3(0.f));
}

TEST(RefusedMove, OnePressUndoesOnceWhenTheWayBackIsWalledOff) {
    // The history says the child came twice from the left, where a wall now
    // stands: a step the straight walk back cannot retrace, as a carry along
    // ice or between pads leaves it. Two parts are gone with those steps.
    Scene s({"#####", "#S..#", "#####"});
    for (int i = 0; i < 2; ++i) {
        Ashgrove::Core::CommandsManager::AddCommand(s.Input()._buttonD);
        s.Body().DestroyBodyPart(1.f);
    }
    s.Frames(2);
    ASSERT_EQ(s.History(), 2);
    ASSERT_EQ(s.Remaining(), 8);
    // A tap held for a tenth of a second spans several physics steps.
    s.Press('L');
    s.Frames(6);
    s.Release();
    s.Frames(30);
    EXPECT_EQ(s.History(), 1) << "one press, one undo";
    EXPECT_EQ(s.Remaining(), 9);
    EXPECT_EQ(Bump(s).bumps(), 1);
    // The next press is the next undo; after it, left is a plain refused move.
    s.Press('L');
    s.Frames(6);
    s.Release();
    s.Frames(30);
    EXPECT_EQ(s.History(), 0);
    EXPECT_EQ(s.Remaining(), 10);
    s.Press('L');
    s.Frames(6);
    s.Release();
    s.Frames(30);
    EXPECT_EQ(s.Remaining(), 10);
    EXPECT_EQ(Bump(s).bumps(), 3);
    EXPECT_TRUE(s.Step('R')) << "the way ahead is open";
}

TEST(RefusedMove, ACanceledTouchLeavesNoSwipeToSteerTheKeys) {
    Scene s({"#######", "#.....#", "#.....#", "#..S..#", "#.....#", "#.....#", "#######"});
    // A swipe to the right, then the platform takes the touch away.
    s.touchscreen->BeginTouch(0, {300, 300});
    s.Frames(1);
    for (int i = 1; i <= 4; ++i) {
        s.touchscreen->MoveTouch(0, Vector2(300.f + 25.f * i, 300.f));
        s.Frames(1);
    }
    s.touchscreen->CancelTouch(0);
    s.Frames(2);
    s.FramesUntil([&] { return !s.Movement().IsStepRunning() && !s.Input()._isHandlingCommand; });
    s.Frames(5);
    EXPECT_EQ(s.Input().moveValue, Vector2(0.f));
    EXPECT_EQ(s.Input().meanDrag, Vector2(0.f));
    const Vector3 at = s.Position();
    ASSERT_TRUE(s.Step('U'));
    EXPECT_TRUE(Near(s.Position(), at + Vector3(0, 0, 1))) << "W moves up, not the way the swipe pointed";
}
