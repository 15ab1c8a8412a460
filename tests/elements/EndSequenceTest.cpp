// The end flag, the win presentation and the game-over presentation on the
// real "Gameplay" scene.
#include "game/level/LevelAssets.h"
#include "ElementsScene.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Image.h"
#include "game/avatar/AnimationState.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"
#include "game/elements/GameOverCtrl.h"
#include "game/elements/Win.h"

using namespace ElementsTest;
using Ashvale::Levels::GameOverCtrl;

namespace {

// Name of the virtual camera in control, or an empty string when none is live, which the tests
// read as the level's own view.
std::string LiveCamera(const Scene& s) {
    const Engine::VirtualCamera* live = Engine::VirtualCamera::Live(s.world);
    return live ? live->gameObject().name() : "";
}

int State(const Scene& s) { return s.Avatar().GetComponent<Engine::Animator>()->GetInteger("State"); }

}  // namespace

TEST(EndFlag, WinsAtContactAndFinishesWhenTheStepLands) {
    Scene s({"#####", "#S.E#", "#####"});
    s.Steps("R");
    EXPECT_EQ(LiveCamera(s), "") << "the level's own view";
    // The key is held by hand because `Steps` returns only after the landing, and the moment of
    // contact in the middle of the step would be missed.
    s.keyboard->SetKey("d", true);
    ASSERT_TRUE(s.FramesUntil([&] { return s.Level().AlreadyWin(); }));
    // Released before the landing, so that a held key cannot ask for another step.
    s.keyboard->SetKey("d", false);
    EXPECT_TRUE(s.Movement().IsStepRunning()) << "won while the step is still moving";
    EXPECT_TRUE(GameManager::Get->IsPlaying) << "the finish waits for the step";
    EXPECT_EQ(LiveCamera(s), "");

    ASSERT_TRUE(s.FramesUntil([&] { return !s.Movement().IsStepRunning(); }));
    EXPECT_FALSE(GameManager::Get->IsPlaying);
    // The camera is looked up one frame after the landing, whereas `IsPlaying` must already be
    // false in the landing frame.
    s.Frames(1);
    EXPECT_EQ(LiveCamera(s), "WinCamera");
    Engine::GameObject* particles = s.world.Find("WinParticles");
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->activeInHierarchy());
    EXPECT_TRUE(particles->GetComponent<Engine::ParticleEmitter>()->emission.enabled);
    // Where the avatar stood in the frame the step landed.
    EXPECT_TRUE(Near(s.world.Find("Win")->transform().position(), Cell(3, 1), 0.05f));
    EXPECT_EQ(State(s), static_cast<int>(AnimationState::CELEBRATING));
    // The celebration lasts about a second, so shortly after that the avatar must be idle again.
    s.Seconds(1.05f);
    EXPECT_EQ(State(s), static_cast<int>(AnimationState::IDLE));

    // The win menu opens three seconds after the step landed.
    EXPECT_FALSE(s.log.Contains("OpenWin"));
    // Counted from the landing, this reaches about 2.87 seconds, just short of the menu; the next
    // wait passes the mark at about 3.17.
    s.Seconds(1.8f);
    EXPECT_FALSE(s.log.Contains("OpenWin"));
    s.Seconds(0.3f);
    EXPECT_TRUE(s.log.Contains("OpenWin 3"));

    // No further move starts once the level is won.
    EXPECT_FALSE(s.Step('L') && !Near(s.Position(), Cell(3, 1)));
    EXPECT_TRUE(Near(s.Position(), Cell(3, 1)));
}

TEST(EndFlag, StarsFollowTheTimePlayed) {
    // The scenes play level 1: its record sets the limits.
    const LevelSettings* level = LevelAssets::Shipped().FindLevel(1);
    ASSERT_NE(level, nullptr);
    struct Case {
        float wait;
        int stars;
    };
    // The limits come from the level's record, so the waits follow it if it changes. With limits
    // of 10 and 20 seconds the waits are 0, 11 and 24, for 3, 2 and 1 stars.
    const float three = static_cast<float>(level->MaxTime3Stars());
    const float two = static_cast<float>(level->MaxTime2Stars());
    for (const Case& c : {Case{0.f, 3}, Case{three + 1.f, 2}, Case{two + 4.f, 1}}) {
        Scene s({"#####", "#SE.#", "#####"});
        s.Seconds(c.wait);
        s.Steps("R");
        EXPECT_EQ(s.Level().Stars(), c.stars) << c.wait;
        // Long enough to pass the three seconds between the landing and the win menu.
        s.Seconds(3.2f);
        EXPECT_TRUE(s.log.Contains("OpenWin " + std::to_string(c.stars))) << c.wait;
    }
}

TEST(WinPresentation, LayersThreeSounds) {
    Scene s({"#####", "#S.E#", "#####"});
    auto* win = s.world.Find("Win")->GetComponent<Ashvale::Levels::Win>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->_FxAudioSource.get(), Ashgrove::Core::SoundManager::Get()->FxPlayer());
    // The song needs a source of its own, apart from the shared effects player.
    EXPECT_NE(win->_SongAudioSource.get(), win->_FxAudioSource.get());
    // The default mixer may already be playing something, so only the increase is compared.
    const size_t before = Engine::SoftwareMixer::Default().VoiceCount();
    win->Play();
    EXPECT_EQ(Engine::SoftwareMixer::Default().VoiceCount(), before + 3);
}

// `s` is declared first because the controller and the sun are taken from the scene it builds.
class GameOver : public ::testing::Test {
protected:
    // Ten parts melt in ten steps down a corridor of twelve tiles.
    Scene s{{"###############", "#S............#", "###############"}};
    GameOverCtrl& ctrl = *GameOverCtrl::Get();
    Engine::GameObject& sun = *s.world.Find("Directional Light");

    float Alpha() const { return ctrl._background->color.a; }
    Ashgrove::Core::AudioSourcePlayer& Fx() const { return *Ashgrove::Core::SoundManager::Get()->FxPlayer(); }
};

TEST_F(GameOver, LossDarkensTheViewAndRestoreTakesItBack) {
    // The static accessor must give this scene's controller, not one kept from an earlier test.
    ASSERT_EQ(&ctrl, s.world.Find("GameOver")->GetComponent<GameOverCtrl>());
    EXPECT_FALSE(ctrl._background->gameObject().activeSelf());
    EXPECT_FALSE(ctrl._light->activeSelf());
    // Ten steps from x = 1 use up the ten parts and end at x = 11, where the light is expected
    // below.
    s.Steps("RRRRRRRRRR");
    ASSERT_TRUE(s.log.Contains("OpenGameOver"));
    s.Frames(1);
    EXPECT_EQ(LiveCamera(s), "GameOverCamera");
    EXPECT_FALSE(sun.activeSelf());
    EXPECT_TRUE(ctrl._light->activeSelf());
    EXPECT_TRUE(Near(ctrl._light->transform().position(), Cell(11, 1) + ctrl._lightOffset, 0.05f));
    EXPECT_TRUE(ctrl._background->gameObject().activeInHierarchy());
    ASSERT_NE(Fx().audioSource(), nullptr);
    EXPECT_EQ(Fx().audioSource()->clip(), ctrl._gameOverClip);
    EXPECT_TRUE(Fx().audioSource()->isPlaying());
    // The darkening takes a second and stops at an alpha of 0.7, so the view is never fully
    // covered.
    s.Seconds(1.05f);
    EXPECT_NEAR(Alpha(), 0.7f, 1e-3f);

    // What the game-over menu's restore does.
    GameManager::Get->Restore();
    ctrl.Reset();
    s.Level().ResetGame();
    s.Frames(1);
    EXPECT_EQ(LiveCamera(s), "") << "the view is the level's again";
    EXPECT_EQ(ctrl._CMvirtualCam->priority(), 1);
    EXPECT_TRUE(sun.activeSelf());
    EXPECT_FALSE(ctrl._light->activeSelf());
    EXPECT_EQ(Fx().audioSource()->clip(), nullptr);
    // The overlay must stay active while it fades, and is switched off only once the fade is over.
    EXPECT_TRUE(ctrl._background->gameObject().activeSelf()) << "fading out";
    s.Seconds(1.05f);
    EXPECT_FALSE(ctrl._background->gameObject().activeSelf());
    EXPECT_NEAR(Alpha(), 0.f, 1e-3f);

    // Ten steps have to be rewound, so the wait may last 1200 frames, or twenty seconds.
    ASSERT_TRUE(s.FramesUntil([] { return GameManager::Get->IsPlaying; }, 1200));
    s.Frames(2);
    EXPECT_TRUE(Near(s.Position(), Cell(1, 1)));
    EXPECT_EQ(s.Body().RemainingParts(), s.Body().TotalParts());

    // A later loss plays it all again.
    s.Level().GameOver();
    // The loss is called directly this time, with all parts restored, to show that the
    // presentation can run twice.
    s.Frames(1);
    EXPECT_EQ(LiveCamera(s), "GameOverCamera");
    EXPECT_FALSE(sun.activeSelf());
    EXPECT_TRUE(ctrl._background->gameObject().activeSelf());
}

TEST_F(GameOver, ResetDuringTheDarkeningAddsTheFadesAndStillHidesTheOverlay) {
    ctrl.Play();
    s.Seconds(0.5f);
    const float reached = Alpha();
    // These bounds make sure that the reset comes while the darkening is still under way.
    ASSERT_GT(reached, 0.1f);
    ASSERT_LT(reached, 0.69f);
    ctrl.Reset();
    // The overlay's hiding is timed from the reset, not from `Play`: still active after 0.9
    // seconds, gone after 1.05.
    s.Seconds(0.9f);
    EXPECT_TRUE(ctrl._background->gameObject().activeSelf());
    s.Seconds(0.15f);
    EXPECT_FALSE(ctrl._background->gameObject().activeSelf()) << "hidden a second after the reset";
    // Both fades ran to their end and added up.
    EXPECT_NEAR(Alpha(), 0.7f - reached, 1e-3f);
}
