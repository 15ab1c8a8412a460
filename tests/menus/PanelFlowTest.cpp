// The ways out of the in-level panels, on the real "Gameplay" scene: every
// way back to play brings back the buttons that lead to the panels (and
// Escape with them), a rewind after the loss does too, a finished level stays
// stopped whatever the panels do, the win panel promises a next level only
// when there is one, and a level chain that leads back into itself gets one
// button per level.
#include <gtest/gtest.h>

#include <functional>

#include "MenuScene.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelManager.h"
#include "game/ui/CanvasData.h"
#include "game/ui/LevelMenuMgr.h"
#include "game/ui/WorldsNavigation.h"

using Ashgrove::Level::UI::LevelMenuMgr;
using MenuTest::Scene;

namespace {

const char* kPause = "MenuCanvas/PauseMenu";
const char* kOptions = "MenuCanvas/OptionsMenu";
const char* kGameOver = "MenuCanvas/GameOverMenu";
const char* kWin = "MenuCanvas/WinMenu";
const char* kPauseButton = "MenuCanvas/PauseButton";
const char* kOptionsButton = "MenuCanvas/OptionsButton";

std::string Card(const char* panel, const std::string& rest) { return std::string(panel) + "/Card/" + rest; }

// Escape, a little after the buttons came back (a button listens to its key
// a fifth of a second after it is shown).
void EscapeLater(Scene& s) {
    s.Seconds(0.3f);
    s.TapKey("escape");
}

// The level plays on, with both buttons, and Escape pauses it again.
void ExpectPlayableAndPausable(Scene& s, const std::string& what) {
    EXPECT_FALSE(s.Shown(kOptions)) << what;
    EXPECT_FALSE(s.Shown(kPause)) << what;
    EXPECT_TRUE(s.Shown(kPauseButton)) << what;
    EXPECT_TRUE(s.Shown(kOptionsButton)) << what;
    EXPECT_TRUE(s.Manager().IsPlaying) << what;
    EXPECT_EQ(Engine::Time::timeScale(), 1.f) << what;
    EscapeLater(s);
    EXPECT_TRUE(s.Shown(kPause)) << what << ": Escape pauses again";
    EXPECT_EQ(Engine::Time::timeScale(), 0.f) << what;
}

}  // namespace

TEST(PanelFlow, EveryWayOutOfTheOptionsPanelLeavesTheLevelPlayableAndPausable) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> leave;
    };
    const Case cases[] = {
        {"pause, options, Escape",
         [](Scene& s) {
             s.Click(kPauseButton);
             s.Click(Card(kPause, "Options"));
             EscapeLater(s);
         }},
        {"pause, options, Resume",
         [](Scene& s) {
             s.Click(kPauseButton);
             s.Click(Card(kPause, "Options"));
             s.Click(Card(kOptions, "Resume"));
         }},
        {"options button, Resume",
         [](Scene& s) {
             s.Click(kOptionsButton);
             s.Click(Card(kOptions, "Resume"));
         }},
        {"options button, Escape",
         [](Scene& s) {
             s.Click(kOptionsButton);
             EscapeLater(s);
         }},
        {"options button, Back",
         [](Scene& s) {
             s.Click(kOptionsButton);
             s.Click(Card(kOptions, "Back"));
         }},
    };
    for (const Case& c : cases) {
        Scene s;
        c.leave(s);
        ExpectPlayableAndPausable(s, c.name);
        // And the avatar walks once play is back.
        s.Click(Card(kPause, "Resume"));
        EXPECT_TRUE(s.Step("d")) << c.name;
    }
}

TEST(PanelFlow, BackFromOptionsOpenedOverThePausePanelStaysPaused) {
    Scene s;
    s.Click(kPauseButton);
    s.Click(kOptionsButton);
    ASSERT_TRUE(s.Shown(kOptions));
    s.Click(Card(kOptions, "Back"));
    EXPECT_FALSE(s.Shown(kOptions));
    EXPECT_TRUE(s.Shown(kPause));
    EXPECT_TRUE(s.Shown(kOptionsButton));
    EXPECT_EQ(Engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(s.Manager().IsPlaying);
}

TEST(PanelFlow, RestoreAfterTheLossBringsBackThePauseButtonAndEscape) {
    Scene s;
    for (int i = 0; i < 10 && !s.Shown(kGameOver); ++i) ASSERT_TRUE(s.Step("d")) << i;
    ASSERT_TRUE(s.FramesUntil([&] { return s.Shown(kGameOver); }, 120));
    EXPECT_FALSE(s.Shown(kPauseButton));
    EXPECT_FALSE(s.Shown(kOptionsButton)) << "the options panel would resume a lost level";
    s.Click(Card(kGameOver, "Restore"));
    // Away while the rewind runs, back when it has finished.
    EXPECT_FALSE(s.Shown(kPauseButton));
    ASSERT_TRUE(s.FramesUntil([&] { return s.Manager().IsPlaying; }, 900));
    ExpectPlayableAndPausable(s, "after the rewind");
}

TEST(PanelFlow, PausingDuringTheFinishDoesNotRunTheClockAgain) {
    MenuTest::Options o;
    o.rows = {"######", "#S..E#", "######"};
    Scene s(o);
    s.Seconds(1.f);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Step("d")) << i;
    ASSERT_TRUE(Ashgrove::Core::LevelManager::Get->AlreadyWin());
    ASSERT_TRUE(s.FramesUntil([&] { return !s.Manager().IsPlaying; }, 120));
    const std::string shown = Ashgrove::Core::CanvasData::Get->TimeText();
    // Pause and resume while the win panel is on its way.
    s.Click(kPauseButton);
    s.Seconds(0.5f);
    s.Click(Card(kPause, "Resume"));
    EXPECT_FALSE(s.Manager().IsPlaying);
    ASSERT_TRUE(s.FramesUntil([&] { return s.Shown(kWin); }, 60 * 5));
    s.Seconds(1.f);
    EXPECT_EQ(Ashgrove::Core::CanvasData::Get->TimeText(), shown);
}

TEST(PanelFlow, TheWinPanelPromisesANextLevelOnlyWhenThereIsOne) {
    struct Case {
        int level;
        const char* caption;
    };
    for (const Case& c : {Case{1, "Next level"}, Case{MenuTest::ShippedLevels(), "Finish"}}) {
        MenuTest::Options o;
        o.level = c.level;
        Scene s(o);
        ASSERT_EQ(Ashgrove::Core::LevelManager::Get->LevelNumber(), c.level);
        LevelMenuMgr::Get()->OpenWin(3);
        s.Frames(1);
        EXPECT_EQ(s.Must(Card(kWin, "Next/Text")).GetComponent<Engine::Text>()->text, c.caption) << c.level;
    }
}

TEST(PanelFlow, ALevelChainThatLoopsGetsOneButtonPerLevel) {
    // Three records whose last leads back to the first.
    LevelSettings one(1, {}, 10, 20, nullptr, nullptr, ""), two(2, {}, 10, 20, nullptr, nullptr, ""),
        three(3, {}, 10, 20, nullptr, nullptr, "");
    one.SetNextLevel(&two);
    two.SetNextLevel(&three);
    three.SetNextLevel(&one);
    // The title's "Levels" leads to the levels scene; the pause panel has its own.
    for (const char* scene : {"LevelsMenu", "Gameplay"}) {
        Scene s;
        s.Manager().firstLevel = &one;
        s.world.LoadScene(scene);
        s.Frames(3);
        ASSERT_EQ(s.world.activeSceneName(), scene);
        if (std::string(scene) == "Gameplay") {
            s.Click(kPauseButton);
            s.Click(Card(kPause, "Levels"));
        }
        auto* nav = s.world.FindObjectOfType<WorldsNavigation>(true);
        ASSERT_NE(nav, nullptr) << scene;
        EXPECT_EQ(nav->buttonsNavigation.size(), 3u) << scene;
        EXPECT_EQ(nav->worlds.size(), 1u) << scene;
    }
}
