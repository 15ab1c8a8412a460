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
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        // Leaves two steps in the history whose straight walk back is walled off.
        void (*setUp)(Scene&);
    };
    const Case cases[] = {
        // Right, right onto the ice (a wall stops the slide), up, and down
        // again: the undo slides over the ice one tile further than it came,
        // to a tile whose left is a wall.
        {"a slide along ice", {"###.#", "#S.i#", "###.#"},
         [](Scene& s) {
             s.Steps("RRUD");
             ASSERT_TRUE(Near(s.Position(), Vector3(3, 0, 0))) << s.Position().x << "," << s.Position().z;
         }},
        // The history alone says the child came twice from the left, where a
        // wall stands.
        {"a history from the left", {"#####", "#S..#", "#####"},
         [](Scene& s) {
             for (int i = 0; i < 2; ++i) {
                 Ashgrove::Core::CommandsManager::AddCommand(s.Input()._buttonD);
                 s.Body().DestroyBodyPart(1.f);
             }
             s.Frames(2);
         }},
    };
    for (const Case& c : cases) {
        Scene s(c.rows);
        c.setUp(s);
        ASSERT_EQ(s.History(), 2) << c.name;
        ASSERT_EQ(s.Remaining(), 8) << c.name;
        const Vector3 at = s.Position();
        // A tap held for a tenth of a second spans several physics steps.
        s.Press('L');
        s.Frames(6);
        s.Release();
        s.Frames(30);
        EXPECT_EQ(s.History(), 1) << c.name << ": one press, one undo";
        EXPECT_EQ(s.Remaining(), 9) << c.name;
        EXPECT_EQ(Bump(s).bumps(), 1) << c.name;
        EXPECT_TRUE(Near(s.Position(), at)) << c.name;
        // The next press is the next undo; after it, left is a plain refused move.
        s.Press('L');
        s.Frames(6);
        s.Release();
        s.Frames(30);
        EXPECT_EQ(s.History(), 0) << c.name;
        EXPECT_EQ(s.Remaining(), 10) << c.name;
        s.Press('L');
        s.Frames(6);
        s.Release();
        s.Frames(30);
        EXPECT_EQ(s.Remaining(), 10) << c.name;
        EXPECT_EQ(Bump(s).bumps(), 3) << c.name;
    }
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
