// The first-time tutorial on the real "Gameplay" scene: which controller runs
// for the connected devices, the slides unlocking one direction at a time,
// the freezing touch slide, and the stored flag that keeps it from running
// twice.
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "game/ui/tutorial/TouchTutorialSlide.h"
#include "game/ui/tutorial/TutorialController.h"
#include "game/ui/tutorial/TutorialSlide.h"
#include "engine/ui/Toggle.h"

using Ashgrove::Game::Tutorial::TutorialController;
using MenuTest::Scene;

namespace {

// The start has three free tiles on every side, so a refused first step comes from the tutorial's
// lock and not from a wall. There is no E tile, so no walk can end the level.
MenuTest::Options Room(bool gamepad = false) {
    MenuTest::Options o;
    o.tutorial = true;
    o.gamepad = gamepad;
    o.rows = {"#########", "#.......#", "#.......#", "#.......#", "#...S...#", "#.......#",
              "#.......#", "#.......#", "#########"};
    return o;
}

TutorialController& Touch(Scene& s) {
    return *s.Must("TutorialCanvas").transform().Find("TouchTutorial")->gameObject().GetComponent<TutorialController>();
}

// Waits for the shown slide to unlock its direction (1.2 s between slides,
// then the slide's own second).
void WaitForSlide(Scene& s) { s.Seconds(2.4f); }

}  // namespace

TEST(Tutorial, ControllersChooseThemselvesByTheConnectedDevices) {
    struct Case {
        bool gamepad;
        bool touchRuns;
        bool padRuns;
    };
    for (const Case& c : {Case{false, true, false}, Case{true, false, true}}) {
        Scene s(Room(c.gamepad));
        EXPECT_EQ(s.Shown("TutorialCanvas/TouchTutorial"), c.touchRuns) << c.gamepad;
        EXPECT_EQ(s.Shown("TutorialCanvas/GamepadTutorial"), c.padRuns) << c.gamepad;
        // The line to look for names the controller that stands down: with a pad connected it is
        // the touch one, and without a pad the gamepad one.
        EXPECT_TRUE(s.log.Contains(c.gamepad ? "Input Type: Touch" : "Input Type: Gamepad"));
        EXPECT_EQ(s.log.Contains("Joysticks: Gamepad"), c.gamepad);
    }
}

TEST(Tutorial, AKeyboardTutorialNeverRuns) {
    Scene s(Room());
    Engine::GameObject& go = s.world.CreateGameObject("KeyboardTutorial");
    auto& controller = go.AddComponent<TutorialController>();
    // Set before the first frame runs, because it is during that frame that the controller
    // switches its own object off.
    controller._inputType = TutorialController::InputType::Keyboard;
    EXPECT_FALSE(controller.MustBeEnabled());
    s.Frames(1);
    EXPECT_FALSE(go.activeSelf());
    EXPECT_TRUE(s.log.Contains("Input Type: Keyboard"));
}

TEST(Tutorial, SlidesUnlockOneDirectionAtATimeAndFinishOnce) {
    Scene s(Room());
    TutorialController& c = Touch(s);
    // Four movement slides and the closing one; the indices below depend on this count.
    ASSERT_EQ(c._tutorialSlides.size(), 5u);
    // Nothing moves before the first slide has unlocked its direction.
    EXPECT_FALSE(s.Step("w"));
    WaitForSlide(s);
    EXPECT_TRUE(s.Shown("TutorialCanvas/TouchTutorial/Slide1"));
    // Up is asked for: a move left is blocked, a move up passes the slide.
    EXPECT_FALSE(s.Step("a"));
    // A blocked direction must leave the index alone; only the move asked for advances it.
    EXPECT_EQ(c._currentSlide, 0);
    EXPECT_TRUE(s.Step("w"));
    EXPECT_EQ(c._currentSlide, 1);
    // The remaining directions in slide order. Together with the move up they walk a square back
    // to the start, so no wall gets in the way. Each needs its own wait, as a step made before the
    // unlock is refused.
    for (const char* key : {"d", "s", "a"}) {
        WaitForSlide(s);
        int before = c._currentSlide;
        EXPECT_TRUE(s.Step(key)) << key;
        EXPECT_EQ(c._currentSlide, before + 1) << key;
    }
    // The last slide freezes the level and waits for any press.
    s.Seconds(1.3f);
    ASSERT_TRUE(s.Shown("TutorialCanvas/TouchTutorial/SlideMelt"));
    EXPECT_EQ(Engine::Time::timeScale(), 0.f);
    s.TapKey("space");
    EXPECT_EQ(c._currentSlide, 4) << "a press in the first two seconds is ignored";
    EXPECT_FALSE(s.log.Contains("Tutorial finished"));
    // The level's time scale is 0 here, so the slide's two seconds have to run on real time or
    // this wait would never end them.
    s.Seconds(2.f);
    // Held for several frames, it passes exactly one slide.
    s.keyboard->SetKey("space", true);
    // If the held key counted anew in each frame, the finish would be logged more than once; the
    // count of 1 below rules that out.
    s.Frames(10);
    s.keyboard->SetKey("space", false);
    s.Frames(1);
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
    EXPECT_EQ(s.log.Count("Tutorial finished"), 1u);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("tutorial"), 1);
    // Still locked for 0.7 s.
    Engine::Vector3 at = s.Movement().transform().position();
    // This press falls inside the lock, so the position must stay exactly the same; the 0.6 s that
    // follow carry the test past the lock.
    s.keyboard->SetKey("w", true);
    s.Frames(20);
    s.keyboard->SetKey("w", false);
    s.Frames(1);
    EXPECT_EQ(s.Movement().transform().position(), at);
    s.Seconds(0.6f);
    EXPECT_TRUE(s.Step("a"));
    EXPECT_TRUE(s.Step("s"));
    s.Seconds(1.f);
    EXPECT_FALSE(s.Shown("TutorialCanvas/TouchTutorial/SlideMelt"));
}

TEST(Tutorial, AFinishedTutorialUnlocksEverythingAndShowsNothing) {
    Engine::PlayerPrefs::ResetInMemory();
    // The flag must be stored before the scene is built, and keepPrefs makes the scene leave it in
    // place. The switch is static, so it is turned off again right after construction to keep it
    // from reaching later tests.
    Engine::PlayerPrefs::SetInt("tutorial", 1);
    Scene::keepPrefs = true;
    Scene s(Room());
    Scene::keepPrefs = false;
    EXPECT_TRUE(s.Step("a"));
    EXPECT_TRUE(s.Step("w"));
    // Longer than the first slide needs to appear, so a tutorial that had started would be seen.
    s.Seconds(3.f);
    for (const char* slide : {"Slide1", "Slide2", "SlideMelt"})
        EXPECT_FALSE(s.Shown(std::string("TutorialCanvas/TouchTutorial/") + slide)) << slide;
    // The index stays at -1 as long as no slide has been started.
    EXPECT_EQ(Touch(s)._currentSlide, -1);
}

TEST(Tutorial, WithTheAxisInvertedDownPassesTheUpSlide) {
    Scene s(Room());
    // Set before the first slide unlocks. That slide asks for up, which the down key now produces.
    s.Manager().InvertYAxis = true;
    WaitForSlide(s);
    EXPECT_TRUE(s.Step("s"));
    EXPECT_EQ(Touch(s)._currentSlide, 1);
}

TEST(Tutorial, AControllerWithoutSlidesFinishesAtOnce) {
    Scene s(Room());
    Engine::GameObject& go = s.world.CreateGameObject("EmptyTutorial");
    auto& controller = go.AddComponent<TutorialController>();
    controller._startOnAwake = false;
    s.Frames(1);
    // Cleared after the frame, so the message found below was written by the NextSlide call.
    s.log.Clear();
    // With no slides the first advance is already past the end, so it finishes the tutorial and
    // stores the flag.
    controller.NextSlide();
    EXPECT_TRUE(s.log.Contains("Tutorial finished"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("tutorial"), 1);
}

TEST(Tutorial, SwitchingTheTutorialBackOnFlipsTheStoredFlag) {
    Scene s(Room());
    TutorialController& c = Touch(s);
    Engine::PlayerPrefs::SetInt("tutorial", 1);
    s.log.Clear();
    // The stored flag means finished, the opposite of enabled: the first call turns 1 into 0 and
    // logs True, the second turns it back and logs False.
    c.EnableTutorials();
    EXPECT_TRUE(s.log.Contains("Tutorial enabled: True"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("tutorial"), 0);
    c.EnableTutorials();
    EXPECT_TRUE(s.log.Contains("Tutorial enabled: False"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("tutorial"), 1);
}

TEST(Tutorial, TheOptionsBoxBringsAFinishedTutorialBack) {
    Engine::PlayerPrefs::ResetInMemory();
    Engine::PlayerPrefs::SetInt("tutorial", 1);
    Scene::keepPrefs = true;
    Scene s;
    Scene::keepPrefs = false;
    s.Click("MenuCanvas/OptionsButton");
    auto& box = *s.Must("MenuCanvas/OptionsMenu/Card/Tutorial").GetComponent<Engine::Toggle>();
    // The box shows whether the tutorial is enabled, so a stored 1 leaves it unticked.
    EXPECT_FALSE(box.isOn()) << "finished";
    box.SetIsOn(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("tutorial"), 0);
    EXPECT_TRUE(s.log.Contains("Tutorial enabled: True"));
    box.SetIsOn(false);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("tutorial"), 1);
    // Showing the panel again reads the stored flag and stores nothing.
    s.Click("MenuCanvas/OptionsMenu/Card/Back");
    // Changed while the panel is closed, so the box still shows the old state. Reopening has to
    // tick it without storing anything, or the flag would not stay at 0.
    Engine::PlayerPrefs::SetInt("tutorial", 0);
    s.Click("MenuCanvas/OptionsButton");
    EXPECT_TRUE(box.isOn());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("tutorial"), 0);
}
