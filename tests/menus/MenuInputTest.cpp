// Menu navigation from the gamepad and the desktop keys on the real
// "Gameplay" panels: one move per 0.2 real seconds, submit, the focus keeper,
// buttons bound to one action and "Start".
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "game/input/UIInputInjecter.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundManager.h"
#include "game/ui/LevelMenuMgr.h"

using Ashgrove::Level::UI::LevelMenuMgr;
using MenuTest::Scene;

namespace {

const char* kPause = "MenuCanvas/PauseMenu";
const char* kResume = "MenuCanvas/PauseMenu/Card/Resume";
const char* kRestart = "MenuCanvas/PauseMenu/Card/Restart";
const char* kLevels = "MenuCanvas/PauseMenu/Card/Levels";

MenuTest::Options WithGamepad() {
    MenuTest::Options o;
    o.gamepad = true;
    return o;
}

// Paused, with the selection on "Resume".
void OpenPause(Scene& s) {
    LevelMenuMgr::Get()->OpenPause();
    s.Frames(2);
    s.Select(kResume);
    // Past the throttle of anything pressed before.
    s.Seconds(0.3f);
}

}  // namespace

TEST(MenuInput, OneInjectorLivesAcrossScenesBesideTheGameManager) {
    Scene s(WithGamepad());
    UIInputInjecter* first = UIInputInjecter::Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(s.Manager().inputActions.get(), first);
    s.world.LoadScene("Gameplay");
    s.Frames(3);
    EXPECT_EQ(UIInputInjecter::Get(), first);
    EXPECT_EQ(s.world.FindObjectsOfType<UIInputInjecter>().size(), 1u);
}

TEST(MenuInput, TwoPressesWithinAFifthOfASecondMoveOnce) {
    Scene s(WithGamepad());
    OpenPause(s);
    ASSERT_EQ(Engine::Time::timeScale(), 0.f);
    s.Tap(s.gamepad->dpad.down);
    EXPECT_EQ(s.Selected(), &s.Must(kRestart));
    s.Tap(s.gamepad->dpad.down);
    EXPECT_EQ(s.Selected(), &s.Must(kRestart)) << "dropped inside 0.2 s";
    // The level is frozen, yet navigation goes on after 0.2 real seconds.
    s.Seconds(0.25f);
    s.Tap(s.gamepad->dpad.down);
    EXPECT_EQ(s.Selected(), &s.Must(kLevels));
}

TEST(MenuInput, HoldingADirectionMovesOnce) {
    Scene s(WithGamepad());
    OpenPause(s);
    s.gamepad->dpad.down.Set(true);
    s.Seconds(1.f);
    s.gamepad->dpad.down.Set(false);
    s.Frames(1);
    EXPECT_EQ(s.Selected(), &s.Must(kRestart));
}

TEST(MenuInput, PhoneMapReadsTheSticksUpright) {
    Scene s(WithGamepad());
    OpenPause(s);
    // Pushing the stick down is "Down" in the phone map, as on the d-pad.
    s.gamepad->leftStick.Set({0.f, -1.f});
    s.Frames(1);
    s.gamepad->leftStick.Set({0.f, 0.f});
    s.Frames(1);
    EXPECT_EQ(s.Selected(), &s.Must(kRestart));
}

TEST(MenuInput, SubmitPressesTheSelectedButtonAndNothingWhenNoneIs) {
    Scene s(WithGamepad());
    OpenPause(s);
    s.Select(kLevels);
    s.Tap(s.gamepad->buttonSouth);
    EXPECT_TRUE(s.Shown("MenuCanvas/LevelSelector"));
    EXPECT_FALSE(s.Shown(kPause));

    s.Must("MenuCanvas/LevelSelector").SetActive(false);
    LevelMenuMgr::Get()->Play();
    s.Frames(1);
    Engine::EventSystem::current()->SetSelectedGameObject(nullptr);
    s.Tap(s.gamepad->buttonSouth);
    EXPECT_TRUE(s.Manager().IsPlaying);
    for (const char* p : {kPause, "MenuCanvas/LevelSelector", "MenuCanvas/OptionsMenu"}) EXPECT_FALSE(s.Shown(p)) << p;
}

TEST(MenuInput, FocusKeeperPutsALostSelectionBack) {
    Scene s(WithGamepad());
    OpenPause(s);
    // A touch on the backdrop leaves nothing selected.
    Engine::EventSystem::current()->SetSelectedGameObject(nullptr);
    s.Tap(s.gamepad->dpad.right);
    EXPECT_EQ(s.Selected(), &s.Must(kResume));
    // A selection outside the panel is brought back too.
    s.Seconds(0.3f);
    s.Select("MenuCanvas/OptionsButton");
    s.Tap(s.gamepad->dpad.up);
    ASSERT_NE(s.Selected(), nullptr);
    Engine::GameObject* inside = s.Selected();
    bool under = false;
    for (Engine::Transform* t = &inside->transform(); t; t = t->parent()) under |= &t->gameObject() == &s.Must(kPause);
    EXPECT_TRUE(under) << inside->path();
}

TEST(MenuInput, BackButtonClicksOnlyWhileShown) {
    Scene s(WithGamepad());
    // While playing, the options panel's "Back" is hidden: the east button does nothing.
    s.Tap(s.gamepad->buttonEast);
    EXPECT_TRUE(s.Manager().IsPlaying);
    EXPECT_FALSE(s.Shown("MenuCanvas/OptionsMenu"));
    OpenPause(s);
    // "Resume" answers the east button once it has been shown 0.2 real seconds.
    s.Tap(s.gamepad->buttonEast);
    EXPECT_FALSE(s.Shown(kPause));
    EXPECT_TRUE(s.Manager().IsPlaying);
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
}

TEST(MenuInput, AShownAgainBindingWaitsAFifthOfASecond) {
    Scene s(WithGamepad());
    LevelMenuMgr::Get()->OpenPause();
    s.Frames(2);
    LevelMenuMgr::Get()->Play();
    s.Frames(2);
    LevelMenuMgr::Get()->OpenPause();
    s.Frames(1);
    s.Tap(s.gamepad->buttonEast);
    EXPECT_TRUE(s.Shown(kPause)) << "pressed before the binding came back";
    s.Seconds(0.25f);
    s.Tap(s.gamepad->buttonEast);
    EXPECT_FALSE(s.Shown(kPause));
}

TEST(MenuInput, StartPausesAPlayingLevelAndResumesAPausedOne) {
    Scene s(WithGamepad());
    s.Seconds(0.3f);
    s.Tap(s.gamepad->startButton);
    EXPECT_TRUE(s.Shown(kPause));
    EXPECT_FALSE(s.Manager().IsPlaying);
    s.Seconds(0.3f);
    s.Tap(s.gamepad->startButton);
    EXPECT_FALSE(s.Shown(kPause));
    EXPECT_TRUE(s.Manager().IsPlaying);
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(s.Shown("MenuCanvas/PauseButton"));
}

TEST(MenuInput, DesktopKeysNavigateBesideThePhoneMap) {
    Scene s;
    OpenPause(s);
    s.TapKey("downArrow");
    EXPECT_EQ(s.Selected(), &s.Must(kRestart));
    s.Seconds(0.25f);
    s.TapKey("u");
    EXPECT_EQ(s.Selected(), &s.Must(kResume));
    s.Select(kLevels);
    s.TapKey("enter");
    EXPECT_TRUE(s.Shown("MenuCanvas/LevelSelector"));
}

TEST(MenuInput, EscapeResumesAPausedLevel) {
    Scene s;
    OpenPause(s);
    s.TapKey("escape");
    EXPECT_FALSE(s.Shown(kPause));
    EXPECT_TRUE(s.Manager().IsPlaying);
}

TEST(MenuInput, AGamepadPressCountsOnceThoughTwoMapsBindIt) {
    Scene s(WithGamepad());
    OpenPause(s);
    s.Select(kResume);
    int clicks = 0;
    s.ButtonAt(kRestart).onClick.AddListener([&] { ++clicks; });
    s.Tap(s.gamepad->dpad.down);
    s.Tap(s.gamepad->buttonSouth);
    EXPECT_EQ(clicks, 1);
}

TEST(MenuInput, AVolumeSliderStepsATenthPerPress) {
    Scene s(WithGamepad());
    auto& m = *LevelMenuMgr::Get();
    m.OpenOptions(m._optionsButton.get());
    m.OpenAudioPanel(m._optionsMenu.get());
    s.Frames(2);
    auto& slider = *s.Must("MenuCanvas/AudioPanel/Card/MusicVolumeRow/MusicVolume").GetComponent<Engine::Slider>();
    s.Select(slider.gameObject());
    s.Seconds(0.3f);
    const float before = slider.value();
    s.Tap(s.gamepad->dpad.left);
    EXPECT_NEAR(slider.value(), before - 10.f, 1e-3f);
    // The sound manager keeps whole decibels, so the percent read back is near, not equal.
    EXPECT_NEAR(Ashgrove::Core::SoundManager::Get()->GetVolumePercent(Ashgrove::Core::SoundType::SONG), before - 10.f, 3.f);
}
