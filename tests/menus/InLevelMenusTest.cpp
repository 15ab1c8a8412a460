// The panels over a running level, on the real "Gameplay" scene: pausing and
// resuming switch play, time and sound together; the loss opens the
// game-over panel and "Restore" rewinds; the win panel fills its stars and
// "Next" moves on; the options, sound and level selector panels.
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/LevelMenuMgr.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/StartAnimation.h"
#include "tools/levels/LevelReplay.h"
#include "game/ui/WinMenu.h"

using Ashgrove::Core::SoundManager;
using Ashgrove::Level::UI::LevelMenuMgr;
using MenuTest::Scene;

namespace {

const char* kPause = "MenuCanvas/PauseMenu";
const char* kOptions = "MenuCanvas/OptionsMenu";
const char* kAudio = "MenuCanvas/AudioPanel";
const char* kLevels = "MenuCanvas/LevelSelector";
const char* kGameOver = "MenuCanvas/GameOverMenu";
const char* kWin = "MenuCanvas/WinMenu";
const char* kPauseButton = "MenuCanvas/PauseButton";
const char* kOptionsButton = "MenuCanvas/OptionsButton";

// The controls of a panel hang below its "Card" child: Card(kPause, "Resume") is
// "MenuCanvas/PauseMenu/Card/Resume".
std::string Card(const char* panel, const std::string& rest) { return std::string(panel) + "/Card/" + rest; }

// Stars are numbered from 1. The value is the fill of the inner image, from 0 to 1; the outline is
// a separate image on the star object itself.
float StarFill(Scene& s, int i) {
    auto* star = s.Must(Card(kWin, "Stars/Star" + std::to_string(i))).GetComponent<StartAnimation>();
    return star->_inner->fillAmount();
}

}  // namespace

TEST(InLevelMenus, RunningLevelShowsOnlyTheButtons) {
    Scene s;
    EXPECT_TRUE(s.Shown(kPauseButton));
    EXPECT_TRUE(s.Shown(kOptionsButton));
    for (const char* p : {kPause, kOptions, kAudio, kLevels, kGameOver, kWin}) EXPECT_FALSE(s.Shown(p)) << p;
    EXPECT_TRUE(s.Manager().IsPlaying);
    ASSERT_NE(LevelMenuMgr::Get(), nullptr);
}

TEST(InLevelMenus, PauseFreezesTimePlayAndSoundAndResumeRestoresThem) {
    Scene s;
    s.Click(kPauseButton);
    EXPECT_TRUE(s.Shown(kPause));
    EXPECT_EQ(Engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(s.Manager().IsPlaying);
    EXPECT_TRUE(SoundManager::Get()->isPaused());
    // A frozen level: the clock and the avatar stand still.
    double before = Engine::Time::time();
    // The step's result is left unchecked, because the clock and the move count below tell whether
    // anything happened. The times can be compared exactly, since a time scale of 0 adds nothing
    // per frame.
    s.Step("d");
    EXPECT_EQ(Engine::Time::time(), before);
    // The default board starts with ten moves; the step after resuming takes the first of them.
    EXPECT_EQ(s.Remaining(), 10);

    s.Click(Card(kPause, "Resume"));
    EXPECT_FALSE(s.Shown(kPause));
    EXPECT_TRUE(s.Shown(kPauseButton));
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(s.Manager().IsPlaying);
    EXPECT_FALSE(SoundManager::Get()->isPaused());
    EXPECT_TRUE(s.Step("d"));
    EXPECT_EQ(s.Remaining(), 9);
}

TEST(InLevelMenus, CoordinatorPlayHidesEveryPanelAndResumes) {
    Scene s;
    auto& m = *LevelMenuMgr::Get();
    m.OpenPause();
    s.Frames(1);
    // Each call names the panel it was opened from, which builds a chain from pause to options to
    // sound. Play has to drop the whole chain, not go back one panel.
    m.OpenOptions(m._pauseMenu.get());
    m.OpenAudioPanel(m._optionsMenu.get());
    s.Frames(1);
    EXPECT_TRUE(s.Shown(kAudio));
    m.Play();
    for (const char* p : {kPause, kOptions, kAudio}) EXPECT_FALSE(s.Shown(p)) << p;
    EXPECT_TRUE(s.Shown(kPauseButton));
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(s.Manager().IsPlaying);
}

TEST(InLevelMenus, OptionsFromPauseReturnToPauseFrozen) {
    Scene s;
    s.Click(kPauseButton);
    s.Click(Card(kPause, "Options"));
    EXPECT_TRUE(s.Shown(kOptions));
    EXPECT_FALSE(s.Shown(kPause));
    // Options run the level's time with only effects paused.
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
    // Running time does not mean running play: the flag stays false, so the level remains locked
    // behind the panel.
    EXPECT_FALSE(s.Manager().IsPlaying);

    s.Click(Card(kOptions, "Sound"));
    EXPECT_TRUE(s.Shown(kAudio));
    EXPECT_FALSE(s.Shown(kOptions));
    // "Back" returns one panel at a time, to the one that opened this one: sound to options, then
    // options to pause, where time freezes again.
    s.Click(Card(kAudio, "Back"));
    EXPECT_TRUE(s.Shown(kOptions));
    EXPECT_FALSE(s.Shown(kAudio));

    s.Click(Card(kOptions, "Back"));
    EXPECT_FALSE(s.Shown(kOptions));
    EXPECT_TRUE(s.Shown(kPause));
    EXPECT_EQ(Engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(s.Manager().IsPlaying);
}

TEST(InLevelMenus, ClosingOptionsOpenedDuringPlayResumesIt) {
    Scene s;
    s.Click(kOptionsButton);
    EXPECT_TRUE(s.Shown(kOptions));
    EXPECT_FALSE(s.Shown(kOptionsButton));
    // The same button led to the pause panel in the test above; here no panel opened the options,
    // so it has to resume play itself.
    s.Click(Card(kOptions, "Back"));
    EXPECT_TRUE(s.Shown(kOptionsButton));
    // No panel lies underneath to lead out of a frozen level.
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(s.Manager().IsPlaying);
}

TEST(InLevelMenus, EscapeInOptionsResumesWithoutShowingTheOpener) {
    Scene s;
    s.Click(kPauseButton);
    s.Click(Card(kPause, "Options"));
    // Unlike "Back", escape skips the pause panel that opened the options and goes straight to
    // play, with time and sound running.
    s.TapKey("escape");
    EXPECT_FALSE(s.Shown(kOptions));
    EXPECT_FALSE(s.Shown(kPause));
    EXPECT_TRUE(s.Manager().IsPlaying);
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(SoundManager::Get()->isPaused());
}

TEST(InLevelMenus, InvertToggleStoresOnlyWhatThePlayerChanges) {
    Scene s;
    s.Click(kPauseButton);
    auto& toggle = *s.Must(Card(kPause, "InvertYAxis")).GetComponent<Engine::Toggle>();
    EXPECT_FALSE(toggle.isOn());
    // Opening the panel fills in the switch, and this must not count as a choice by the player.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("yAxis"));
    toggle.SetIsOn(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("yAxis"), "True");
    EXPECT_TRUE(s.Manager().InvertYAxis);
    // Shown again it takes the manager's value and stores nothing new.
    s.Click(Card(kPause, "Resume"));
    // The manager still holds true while the stored key is gone. If reopening the panel wrote the
    // value it shows, the key would come back and the check below would fail.
    Engine::PlayerPrefs::DeleteKey("yAxis");
    s.Click(kPauseButton);
    // The reference taken earlier is still good, because closing the panel hides it without
    // destroying it.
    EXPECT_TRUE(toggle.isOn());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("yAxis"));
    toggle.SetIsOn(false);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("yAxis"), "False");
    EXPECT_FALSE(s.Manager().InvertYAxis);
}

TEST(InLevelMenus, SoundPanelSlidersAndMuteTogglesPersist) {
    bool before = true;
    {
        // This scene lives in its own block so that it is gone before the second one starts; only
        // the stored preferences link the two.
        Scene s;
        s.Click(kOptionsButton);
        s.Click(Card(kOptions, "Sound"));
        auto& music = *s.Must(Card(kAudio, "MusicVolumeRow/MusicVolume")).GetComponent<Engine::Slider>();
        music.SetValue(40.f);
        s.Frames(1);
        // Stored as decibels, read back within a percent.
        EXPECT_NEAR(SoundManager::Get()->GetVolumePercent(Ashgrove::Core::SoundType::SONG), 40, 1);
        ASSERT_TRUE(Engine::PlayerPrefs::HasKey("SongVolume"));

        // A submit from keys or a gamepad switches the sound like a click does.
        s.Select(Card(kAudio, "EffectsMute"));
        before = SoundManager::Get()->IsFxEnabled;
        ASSERT_TRUE(Engine::EventSystem::current()->Submit());
        s.Frames(2);
        EXPECT_NE(SoundManager::Get()->IsFxEnabled, before);
        // The switch means mute, the opposite of IsFxEnabled. If effects were on before, they are
        // now off, the switch is on and the stored state is 0. The default of -1 tells a value
        // never stored from either state.
        EXPECT_EQ(s.Must(Card(kAudio, "EffectsMute")).GetComponent<Engine::Toggle>()->isOn(), before);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("PauseFxState", -1), before ? 0 : 1);

        // The next level of the same run shows the switch as it was left.
        s.world.LoadScene("Gameplay");
        // Loading the scene again builds a new panel, so the switch is looked up afresh instead of
        // through an old pointer.
        s.Frames(3);
        s.Click(kOptionsButton);
        s.Click(Card(kOptions, "Sound"));
        s.Frames(1);
        EXPECT_EQ(s.Must(Card(kAudio, "EffectsMute")).GetComponent<Engine::Toggle>()->isOn(), before);
    }

    // A new run keeps the stored volume and the switches as they were left.
    const bool fxOnWhenLeft = Engine::PlayerPrefs::GetInt("PauseFxState", 1) == 1;
    Scene::keepPrefs = true;
    Scene again;
    Scene::keepPrefs = false;
    again.Click(kOptionsButton);
    again.Click(Card(kOptions, "Sound"));
    again.Frames(1);
    auto& musicAgain = *again.Must(Card(kAudio, "MusicVolumeRow/MusicVolume")).GetComponent<Engine::Slider>();
    // The volume went through decibels and back, hence the tolerance of one percent.
    EXPECT_NEAR(musicAgain.value(), 40.f, 1.f);
    EXPECT_EQ(SoundManager::Get()->IsFxEnabled, fxOnWhenLeft);
    EXPECT_EQ(again.Must(Card(kAudio, "EffectsMute")).GetComponent<Engine::Toggle>()->isOn(), !fxOnWhenLeft);
}

TEST(InLevelMenus, LastMeltOpensGameOverAndRestoreRewindsToTheStart) {
    Scene s;
    Engine::Vector3 start = s.Movement().transform().position();
    // Ten moves allow ten steps to the right. The loop also ends early if the panel is already up,
    // as a further step would then be refused.
    for (int i = 0; i < 10 && !s.Shown(kGameOver); ++i) ASSERT_TRUE(s.Step("d")) << i;
    // The panel may open some frames after the last step, so the test waits for up to 120 of them.
    ASSERT_TRUE(s.FramesUntil([&] { return s.Shown(kGameOver); }, 120));
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_FALSE(s.Manager().IsPlaying);
    EXPECT_FALSE(s.Shown(kPauseButton));
    // Input does nothing while the panel is up.
    EXPECT_FALSE(s.Step("d"));

    s.Click(Card(kGameOver, "Restore"));
    EXPECT_FALSE(s.Shown(kGameOver));
    // The rewind takes time, and play comes back only at its end. The extra frames let the avatar
    // come to rest before its position is compared.
    ASSERT_TRUE(s.FramesUntil([&] { return s.Manager().IsPlaying; }, 900));
    s.Frames(30);
    EXPECT_LT(glm::length(s.Movement().transform().position() - start), 1e-3f);
    EXPECT_EQ(s.Remaining(), 10);
    // An empty history shows that every step was undone, and that the avatar was not merely moved
    // back to the start.
    EXPECT_EQ(Ashgrove::Core::CommandsManager::GetCommandsEntered(), 0);
    EXPECT_TRUE(s.Step("d"));
}

TEST(InLevelMenus, GameOverHomeLoadsTheMainMenuWithoutResumingSound) {
    Scene s;
    LevelMenuMgr::Get()->OpenGameOver();
    s.Frames(1);
    // Paused by hand after the panel is up, so the sound is known to be silent when "Home" is
    // clicked. This panel leaves it so, while the pause panel's "Home" resumes it, as the next
    // test shows.
    SoundManager::Get()->Pause(true, true, true);
    s.Click(Card(kGameOver, "Home"));
    EXPECT_EQ(s.world.activeSceneName(), "MainMenu");
    EXPECT_TRUE(SoundManager::Get()->isPaused());
}

TEST(InLevelMenus, PauseHomeResumesSoundFirst) {
    Scene s;
    s.Click(kPauseButton);
    s.Click(Card(kPause, "Home"));
    EXPECT_EQ(s.world.activeSceneName(), "MainMenu");
    EXPECT_FALSE(SoundManager::Get()->isPaused());
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
}

TEST(InLevelMenus, PauseRestartReloadsTheLevel) {
    Scene s;
    // One move is spent first, so that a count of 10 afterwards can only come from a fresh level.
    ASSERT_TRUE(s.Step("d"));
    s.Click(kPauseButton);
    s.Click(Card(kPause, "Restart"));
    s.Frames(3);
    EXPECT_EQ(s.world.activeSceneName(), "Gameplay");
    EXPECT_EQ(s.Remaining(), 10);
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(s.Manager().IsPlaying);
}

// One rating given to the win panel, and how many stars must be full once the animation is over.
struct StarCase {
    int stars;
    int filledAfterAll;
};

class WinStars : public ::testing::TestWithParam<StarCase> {};

// The stars start 0.9 s apart, and the checks follow that interval.
TEST_P(WinStars, FillOneByOneEveryNinthOfASecond) {
    Scene s;
    const int n = GetParam().stars;
    LevelMenuMgr::Get()->OpenWin(n);
    EXPECT_TRUE(s.Shown(kWin));
    EXPECT_FALSE(s.Shown(kPauseButton));
    EXPECT_FALSE(s.Shown(kOptionsButton));
    EXPECT_FALSE(s.Manager().IsPlaying);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(StarFill(s, i), 0.f);
    // Just after each 0.9 s mark the next star has begun to fill.
    for (int k = 1; k <= 3; ++k) {
        // The waits add up: pass k looks a little after k times 0.9 s, the two extra frames
        // putting the check past the mark and not on it.
        s.Seconds(0.9f);
        s.Frames(2);
        for (int i = 1; i <= 3; ++i) {
            // By mark k the first k stars have begun, but never more than the rating: with two
            // stars, the third is still empty at the third mark.
            if (i <= std::min(k, n))
                EXPECT_GT(StarFill(s, i), 0.f) << "star " << i << " at mark " << k;
            else
                EXPECT_EQ(StarFill(s, i), 0.f) << "star " << i << " at mark " << k;
        }
    }
    // The last star has only just begun at the third mark; another second lets it finish.
    s.Seconds(1.f);
    int full = 0;
    // Adds 1 for each full star. The limit lies just under 1 to allow for float rounding.
    for (int i = 1; i <= 3; ++i) full += StarFill(s, i) >= 0.999f;
    EXPECT_EQ(full, GetParam().filledAfterAll);
    // Every outline lights up whatever the rating.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(s.Must(Card(kWin, "Stars/Star" + std::to_string(i))).GetComponent<Engine::Image>()->color,
                  Engine::Color(1.f, 1.f, 1.f, 1.f));
}

// Names each case after its rating, such as Stars2, so a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(Ratings, WinStars, ::testing::Values(StarCase{0, 0}, StarCase{1, 1}, StarCase{2, 2}, StarCase{3, 3}),
                         [](const auto& info) { return "Stars" + std::to_string(info.param.stars); });

TEST(InLevelMenus, WinNextRecordsTheScoreAndPlaysTheNextLevel) {
    Scene s;
    auto* level = Ashgrove::Core::LevelManager::Get.get();
    ASSERT_NE(level, nullptr);
    // No level is really won here, so the rating is given both to the level and to the panel.
    level->SetStars(2);
    LevelMenuMgr::Get()->OpenWin(2);
    s.Frames(1);
    s.Click(Card(kWin, "Next"));
    s.Frames(2);
    EXPECT_EQ(s.world.activeSceneName(), "Gameplay");
    ASSERT_NE(s.Manager().currentLevel, nullptr);
    // "Next" does two things: it stores level 1 as complete with its score, and it makes level 2
    // the current one.
    EXPECT_EQ(s.Manager().currentLevel->Number(), 2);
    EXPECT_EQ(s.Manager().GetLastLevelComplete(), 1);
    EXPECT_EQ(s.Manager().GetLevelScore(1), 2);
}

TEST(InLevelMenus, WinHomeRecordsNothing) {
    Scene s;
    LevelMenuMgr::Get()->OpenWin(3);
    s.Frames(1);
    s.Click(Card(kWin, "Home"));
    EXPECT_EQ(s.world.activeSceneName(), "MainMenu");
    // Leaving by "Home" drops the win: progress is still 0, although the panel was opened with
    // three stars.
    EXPECT_EQ(s.Manager().GetLastLevelComplete(), 0);
}

TEST(InLevelMenus, WinAfterTheLastLevelGoesToTheMainMenu) {
    MenuTest::Options o;
    // Levels are numbered from 1 without gaps, so their count is also the number of the last one.
    o.level = MenuTest::ShippedLevels();
    Scene s(o);
    ASSERT_EQ(Ashgrove::Core::LevelManager::Get->LevelNumber(), o.level);
    LevelMenuMgr::Get()->OpenWin(1);
    s.Frames(1);
    s.Click(Card(kWin, "Next"));
    EXPECT_EQ(s.world.activeSceneName(), "MainMenu");
    // With no further level to play, "Next" still records this one before it leaves for the menu.
    EXPECT_EQ(s.Manager().GetLastLevelComplete(), o.level);
}

TEST(InLevelMenus, LevelSelectorFromPauseRunsTimeAndClosesFrozen) {
    Scene s;
    s.Click(kPauseButton);
    s.Click(Card(kPause, "Levels"));
    EXPECT_TRUE(s.Shown(kLevels));
    EXPECT_FALSE(s.Shown(kPause));
    // As with the options, time runs under the selector while play stays locked.
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(s.Manager().IsPlaying);
    // The selector closes frozen; its "Back" leads to the pause panel again.
    s.Click(Card(kLevels, "Back"));
    EXPECT_FALSE(s.Shown(kLevels));
    EXPECT_TRUE(s.Shown(kPause));
    EXPECT_EQ(Engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(s.Manager().IsPlaying);
}

TEST(InLevelMenus, PauseCloseLevelsSelectorFreezesWithoutShowingThePanel) {
    Scene s;
    LevelMenuMgr::Get()->OpenPause();
    s.Frames(1);
    auto* pause = s.Must(kPause).GetComponent<Ashgrove::Level::UI::PauseMenu>();
    pause->OpenLevels();
    s.Frames(1);
    // Called directly, this differs from the selector's "Back" button: it hides the selector and
    // freezes time, but leaves the pause panel hidden.
    pause->CloseLevelsSelector();
    EXPECT_FALSE(s.Shown(kLevels));
    EXPECT_FALSE(s.Shown(kPause));
    EXPECT_EQ(Engine::Time::timeScale(), 0.f);
}

TEST(InLevelMenus, LevelSelectorOverGameOverPlaysAChosenLevel) {
    Scene s;
    LevelMenuMgr::Get()->OpenGameOver();
    s.Frames(1);
    s.Click(Card(kGameOver, "Levels"));
    EXPECT_TRUE(s.Shown(kLevels));
    // The selector lies on top of the game-over panel, which stays shown, whereas the pause panel
    // hides itself when it opens the selector.
    EXPECT_TRUE(s.Shown(kGameOver));
    // Level 1 is the only one open with no progress.
    s.Click(Card(kLevels, "LevelSelection/Viewport/Content/LevelWorld(Clone)/LevelItem(Clone)/Button"));
    s.Frames(2);
    EXPECT_EQ(s.world.activeSceneName(), "Gameplay");
    EXPECT_FALSE(s.Shown(kGameOver));
    EXPECT_TRUE(s.Manager().IsPlaying);
}

TEST(InLevelMenus, InvertToggleActsOnTheNextMoveAndSurvivesARestart) {
    MenuTest::Options o;
    // Two free rows lie on either side of the start, so a step in the wrong direction would move
    // the avatar and show in z instead of being stopped by a wall.
    o.rows = {"#######", "#.....#", "#.....#", "#..S..#", "#.....#", "#.....#", "#######"};
    {
        Scene s(o);
        s.Click(kPauseButton);
        s.Must(Card(kPause, "InvertYAxis")).GetComponent<Engine::Toggle>()->SetIsOn(true);
        s.Click(Card(kPause, "Resume"));
        const float z = s.Movement().transform().position().z;
        // "w" would normally raise z by 1; with the axis inverted it must lower it by 1.
        ASSERT_TRUE(s.Step("w"));
        EXPECT_NEAR(s.Movement().transform().position().z, z - 1.f, 1e-3f) << "up reads as down";
    }
    // The second scene never touches the switch, so the inverted axis can only come from the kept
    // preferences.
    Scene::keepPrefs = true;
    Scene again(o);
    Scene::keepPrefs = false;
    EXPECT_TRUE(again.Manager().InvertYAxis);
    again.Click(kPauseButton);
    EXPECT_TRUE(again.Must(Card(kPause, "InvertYAxis")).GetComponent<Engine::Toggle>()->isOn());
}

TEST(InLevelMenus, EscapeInOptionsOpenedDuringPlayOnlyResumes) {
    Scene s;
    s.Seconds(0.3f);
    s.Click(kOptionsButton);
    // Options opened during play hide their own button but leave the pause button in place.
    ASSERT_TRUE(s.Shown(kPauseButton));
    s.TapKey("escape");
    EXPECT_FALSE(s.Shown(kOptions));
    EXPECT_FALSE(s.Shown(kPause));
    EXPECT_TRUE(s.Manager().IsPlaying);
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
}

TEST(InLevelMenus, WinningTheShippedFirstLevelOpensTheWinPanelAndNextPlaysTheSecond) {
    MenuTest::Options o;
    // With no rows given, the scene plays the shipped level instead of the small test board.
    o.rows.clear();
    Scene s(o);
    // The shipped level's own recorded route.
    const std::optional<std::string> route = ShippedRoute(1);
    ASSERT_TRUE(route);
    for (char c : *route) {
        if (c == ' ') continue;
        // The route is written in the letters R, L, U and D, with spaces between groups; whatever
        // is not one of the first three is walked as down.
        const char* key = c == 'R' ? "d" : c == 'L' ? "a" : c == 'U' ? "w" : "s";
        ASSERT_TRUE(s.Step(key)) << c;
    }
    ASSERT_TRUE(s.FramesUntil([&] { return s.Shown(kWin); }, 60 * 8));
    EXPECT_FALSE(s.Manager().IsPlaying);
    const int stars = Ashgrove::Core::LevelManager::Get->Stars();
    ASSERT_GE(stars, 1);
    // Long enough for the slowest case: three stars need 2.7 s until the last one starts, plus a
    // second to fill it.
    s.Seconds(0.9f * stars + 1.f);
    // Exactly the first stars up to the rating must be full; the others must not be.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(StarFill(s, i) >= 0.999f, i <= stars) << i;
    s.Click(Card(kWin, "Next"));
    s.Frames(3);
    EXPECT_EQ(s.world.activeSceneName(), "Gameplay");
    EXPECT_EQ(Ashgrove::Core::LevelManager::Get->LevelNumber(), 2);
    // The stored score must equal the rating the level worked out itself, since no test code set
    // it here.
    EXPECT_EQ(s.Manager().GetLevelScore(1), stars);
    EXPECT_FALSE(s.Shown(kWin));
    EXPECT_TRUE(s.Manager().IsPlaying);
}
