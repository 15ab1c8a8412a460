// Teleporter pads and ice on the real "Gameplay" scene.
#include "ElementsScene.h"
#include "engine/anim/Animator.h"
#include "game/elements/IceCube.h"
#include "game/elements/Teleporter.h"

using namespace ElementsTest;
using Ashvale::Avatar::AvatarPosition;

// `CanTeleporter` is one static flag for all pads, and is false during the rest. Without the rest,
// the pad at x = 5 would send the avatar on past x = 7.
TEST(Teleporter, CarriesTheStepToItsTwinAndRestsBriefly) {
    // Pads P at x = 2 and 4 (a wall between); the step comes out at x = 5,
    // which is a pad of another colour: entered during the rest, it does nothing.
    Scene s({"##########", "#ST#TV#V.#", "##########"});
    s.keyboard->SetKey("d", true);
    ASSERT_TRUE(s.FramesUntil([] { return !AvatarPosition::CanTeleporter; }));
    s.keyboard->SetKey("d", false);
    // The teleport moves the avatar in mid-step, so it appears between the twin at x = 4 and the
    // tile beyond, not on a tile centre.
    EXPECT_GT(s.Position().x, 4.f) << "on the far side of the wall at once";
    EXPECT_LT(s.Position().x, 5.f);
    EXPECT_TRUE(s.Movement().IsStepRunning()) << "the same step goes on";
    s.Seconds(0.45f);
    EXPECT_FALSE(AvatarPosition::CanTeleporter) << "still resting";
    s.Seconds(0.1f);
    EXPECT_TRUE(AvatarPosition::CanTeleporter) << "half a second after the teleport";
    ASSERT_TRUE(s.FramesUntil([&] { return !s.Movement().IsStepRunning(); }));
    s.Frames(3);
    EXPECT_TRUE(Near(s.Position(), Cell(5, 1))) << "the pad entered during the rest kept the avatar";
    EXPECT_EQ(s.world.FindObjectsOfType<Teleporter>().size(), 4u);
}

TEST(Teleporter, PadsOfAnotherColourPairAmongThemselves) {
    Scene s({"########", "#S.V#V.#", "########"});
    auto* a = s.On<Teleporter>("Teleporter", 3, 1);
    auto* b = s.On<Teleporter>("Teleporter", 5, 1);
    ASSERT_TRUE(a && b);
    // A shared colour is what makes two pads a pair, so both must have recorded the same one.
    EXPECT_TRUE(Engine::NearlyEqual(a->_localColor, b->_localColor));
    EXPECT_TRUE(Near(a->_localPosition, {3.f, -0.5f, 1.f})) << "recorded at the height of the pair's cell";
    // The second step enters the pad at x = 3, comes out at x = 5 and lands one tile further on,
    // at x = 6.
    s.Steps("RR");
    EXPECT_TRUE(Near(s.Position(), Cell(6, 1)));
    // The pad's glow carries its pair's colour.
    auto* pad = a->gameObject().transform().Find("Pad");
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(Engine::NearlyEqual(pad->gameObject().GetComponent<Engine::MeshRenderer>()->material().color(),
                                    a->_localColor));
}

TEST(Teleporter, RestoreAllowsTeleportingAtOnce) {
    Scene s({"########", "#S.T#T.#", "########"});
    // The flag is set by hand, with no teleport before it. No rest is running that could lift it,
    // so only the restore can.
    AvatarPosition::CanTeleporter = false;
    GameManager::Get->Restore();
    ASSERT_TRUE(s.FramesUntil([] { return GameManager::Get->IsPlaying; }));
    EXPECT_TRUE(AvatarPosition::CanTeleporter);
    s.Steps("RR");
    EXPECT_TRUE(Near(s.Position(), Cell(6, 1)));
}

namespace {
// One ice layout: the tile where the step must end, whether the animator's `slide` flag is still
// set there, and the step's duration as a multiple of a plain step.
struct Slide {
    const char* name;
    std::vector<std::string> rows;
    int endX;
    bool slideAtEnd;
    float stepTimeFactor;
};
}  // namespace

TEST(Ice, ExtendsTheStepByOneTilePerIceTileEntered) {
    // The step's duration as it lands.
    auto stepTime = [](Scene& s) {
        float landed = 0.f;
        PlayerMovement& movement = s.Movement();
        // The duration is read at the landing itself, because `Steps` runs more frames before it
        // returns. The listener refers to locals of this lambda, so it has to be removed before
        // the lambda ends.
        int handle = movement.MovementCompleted.AddListener([&] { landed = movement.CurrentStepTime(); });
        s.Steps("R");
        movement.MovementCompleted.RemoveListener(handle);
        return landed;
    };
    float baseStep = 0.f;
    {
        // A step over plain ground gives the duration that the factors below multiply.
        Scene plain({"######", "#S...#", "######"});
        baseStep = stepTime(plain);
        ASSERT_GT(baseStep, 0.f);
    }
    // Each extra tile adds half a step's time: from x = 1 to 3 is one extra tile and 1.5, to x = 4
    // two extra and 2. An obstacle behind the ice stops the extension, and the avatar then rests
    // on ice with `slide` still set.
    const std::vector<Slide> cases = {
        {"free tile beyond", {"######", "#Si..#", "######"}, 3, false, 1.5f},
        {"wall beyond", {"####", "#Si#", "####"}, 2, true, 1.f},
        {"closed door beyond", {"######", "#SiD.#", "######"}, 2, true, 1.f},
        {"two ice tiles", {"#######", "#Sii..#", "#######"}, 4, false, 2.f},
        {"ice up to a wall", {"######", "#Sii#", "######"}, 3, true, 1.5f},
    };
    for (const Slide& c : cases) {
        Scene s(c.rows);
        const float landed = stepTime(s);
        EXPECT_TRUE(Near(s.Position(), Cell(c.endX, 1))) << c.name << ": " << Engine::ToString(s.Position());
        EXPECT_EQ(s.Avatar().GetComponent<Engine::Animator>()->GetBool("slide"), c.slideAtEnd) << c.name;
        EXPECT_NEAR(landed, baseStep * c.stepTimeFactor, 1e-4f) << c.name;
        // Ice rests in place, unturned, however near the avatar comes.
        auto* ice = s.On<Ashvale::MeChanics::IceCube>("IceGround", 2, 1);
        ASSERT_NE(ice, nullptr) << c.name;
        EXPECT_TRUE(Near(ice->transform().position(), {2.f, 0.f, 1.f})) << c.name;
    }
}

// The flag is static and outlives the scene, so a load in the middle of a rest could leave it
// false.
TEST(Teleporter, LeavingTheSceneDuringTheRestDoesNotBarTheNextOne) {
    Scene s({"########", "#ST#T..#", "########"});
    s.keyboard->SetKey("d", true);
    ASSERT_TRUE(s.FramesUntil([] { return !AvatarPosition::CanTeleporter; }));
    s.keyboard->SetKey("d", false);
    // The level is reloaded at once, as the pause menu's reset does.
    s.world.LoadScene(GameManager::GAMEPLAY_NAME);
    // Three frames are far shorter than the half-second rest, so the flag cannot be true merely
    // because the rest ran out.
    s.Frames(3);
    EXPECT_TRUE(AvatarPosition::CanTeleporter);
    s.Steps("R");
    EXPECT_TRUE(Near(s.Position(), Cell(5, 1))) << "the pads of the new scene work";
}
