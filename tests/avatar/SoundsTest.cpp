// Step sounds and the low-parts loop on the shared effects player, and the
// coordinator's "+n" label.
#include "AvatarScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/avatar/SoundsMovementManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"

using namespace AvatarTest;

namespace {
// With a single row, only left and right are open. A step right followed by a press left is
// therefore the straight way back, which the tests use as an undo. The eleven ground cells after
// the start leave room for their few steps.
const std::vector<std::string> kCorridor = {
    "##############",
    "#S...........#",
    "##############",
};

Engine::AudioClipPtr Clip(const char* name) { return Engine::MakeClip(name, 1, std::vector<float>(48000, 0.1f)); }

// Puts an effects player of its own into the scene's world and points the step-sound singleton at
// it. It keeps raw pointers to objects of that world, so declare it after the Scene and let it go
// first.
struct Sounds {
    explicit Sounds(Scene& s) {
        Engine::GameObject& go = s.world.CreateGameObject("FxPlayer");
        source = &go.AddComponent<Engine::AudioSource>();
        player = &go.AddComponent<Ashgrove::Core::AudioSourcePlayer>();
        steps = SoundsMovementManager::Get.get();
        steps->movementClip = Clip("step");
        steps->reverseMovementClip = Clip("back");
        steps->lowPartsMovementClip = Clip("low");
        steps->fxPlayer = player;
    }
    // Both parts matter: the source is shared, so it may be playing some other clip, or may still
    // hold the loop clip after stopping.
    bool LoopPlaying() const { return source->clip() == steps->lowPartsMovementClip && source->isPlaying(); }
    Engine::AudioSource* source;
    Ashgrove::Core::AudioSourcePlayer* player;
    SoundsMovementManager* steps;
};
}  // namespace

TEST(StepSoundsScene, LoopStartsOnTheStepThatLeavesThreePartsAndStopsWhenFourAreBack) {
    Scene s(kCorridor);
    Sounds fx(s);
    auto& body = s.Body();
    while (body.RemainingParts() > 5) body.DestroyBodyPart(1.f);
    s.Steps("R");  // 5 -> 4
    EXPECT_EQ(s.Remaining(), 4);
    EXPECT_FALSE(fx.steps->lowSteps);
    EXPECT_FALSE(fx.LoopPlaying());
    // The key stays down until the Release below, so the flag and the loop are read two frames in,
    // before the wait for the command to end.
    s.Hold('R');  // 4 -> 3
    s.Frames(2);
    EXPECT_EQ(s.Remaining(), 3);
    EXPECT_TRUE(fx.steps->lowSteps);
    EXPECT_TRUE(fx.source->loop());
    EXPECT_TRUE(fx.LoopPlaying());
    s.FramesUntil([&] { return !s.Input()._isHandlingCommand; });
    s.Release();
    s.Frames(60);
    s.Steps("L");  // the undo gives a part back: 4 remain
    EXPECT_EQ(s.Remaining(), 4);
    EXPECT_FALSE(fx.steps->lowSteps);
    EXPECT_FALSE(fx.LoopPlaying());
}

TEST(StepSoundsScene, LoopFlagStaysSetWhileAnotherClipReplacesTheLoop) {
    Scene s(kCorridor);
    Sounds fx(s);
    auto& body = s.Body();
    while (body.RemainingParts() > 4) body.DestroyBodyPart(1.f);
    s.Steps("R");
    ASSERT_TRUE(fx.LoopPlaying());
    // This empties the source but leaves lowSteps set. The first step went from 4 parts to 3 and
    // started the loop; the next goes from 3 to 2 and finds the flag already set.
    fx.player->Restart();  // another user clears the player's clip
    s.Steps("R");          // still below four: the flag is set, nothing restarts
    EXPECT_TRUE(fx.steps->lowSteps);
    EXPECT_FALSE(fx.LoopPlaying());
}

TEST(CoordinatorScene, UndoShowsPlusOneAndAPieceShowsItsValue) {
    Scene s(kCorridor);
    auto* coordinator = Ashgrove::Avatar::AvatarGeneralManager::Get.get();
    Engine::Text* label = coordinator->_stepAdd.get();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->gameObject().activeSelf()) << "hidden until parts come back";
    s.Steps("R");
    s.Press('L');
    s.Frames(1);
    s.Release();
    EXPECT_TRUE(label->gameObject().activeSelf());
    EXPECT_EQ(label->text, "+1");
    s.Frames(30);
    auto* rect = label->GetComponent<Engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    float risen = rect->anchoredPosition.y;
    EXPECT_GT(risen, 0.f);
    // A second label restarts from the bottom with its own text and time.
    coordinator->CapturePiece(3);
    EXPECT_EQ(label->text, "+3");
    EXPECT_EQ(rect->anchoredPosition.y, 0.f);
    s.Frames(70);  // 1.5 s after the first label, 1.17 s after the second
    EXPECT_TRUE(label->gameObject().activeSelf()) << "the stopped first routine never hides the second label";
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0.06f * Engine::UiScreen::Height()) << "risen for a second, then held";
    // That makes 100 frames, about 1.67 s, since the second label. It still showed after 70
    // frames, so its hiding falls between the two checks.
    s.Frames(30);
    EXPECT_FALSE(label->gameObject().activeSelf());
}

TEST(CoordinatorScene, GroundUnderTheAvatarTurnsSlidingOnAndOff) {
    Scene s(kCorridor);
    auto* coordinator = Ashgrove::Avatar::AvatarGeneralManager::Get.get();
    struct Case {
        MapEntity ground;
        bool slideAfter;
    };
    // The cases share one coordinator, so the slide flag carries over and their order counts: ice
    // turns it on, the teleporter must leave it on, ground turns it off and the wall must leave it
    // off.
    for (const Case& c : {Case{MapEntity::iceCube, true}, Case{MapEntity::teleporter, true},
                          Case{MapEntity::ground, false}, Case{MapEntity::wall, false}}) {
        coordinator->SetCurrentGround(c.ground);
        EXPECT_EQ(s.Anim().GetBool("slide"), c.slideAfter) << ToString(c.ground);
    }
}
