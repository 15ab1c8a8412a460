// Undo, restart and the input counter on the real "Gameplay" scene: an undo
// from a key, a pad button or the HUD's held button walks back exactly as the
// opposite move does; R starts the level afresh; the HUD counts the inputs.
#include <gtest/gtest.h>

#include "game/level/LevelAssets.h"

#include "MenuScene.h"
#include "engine/ui/Text.h"
#include "game/avatar/CommandsManager.h"
#include "game/flow/LevelManager.h"
#include "game/input/ControlBindings.h"
#include "game/input/GameplayShortcuts.h"
#include "game/ui/ControlsList.h"
#include "game/ui/HoldButton.h"
#include "game/ui/LevelMenuMgr.h"
#include "game/ui/WinMenu.h"
#include "game/rules/Solver.h"
#include "game/rules/State.h"
#include "game/rules/level/LevelBoard.h"

using Ashgrove::Core::CommandsManager;
using Ashgrove::Core::ControlBindings;
using Ashgrove::Core::ControlCommand;
using Ashgrove::Level::UI::LevelMenuMgr;
using Ashgrove::Level::UI::WinMenu;
using MenuTest::Scene;

namespace {

// What an undo has to bring back. The fields are plain values, so a snapshot can still be compared
// after its scene is gone.
struct Snapshot {
    Engine::Vector3 position;
    int remaining;
    int history;
};

Snapshot Take(Scene& s) {
    // The history count comes from a static call and not from s, so take the snapshot while s is
    // the scene being played.
    return {s.Movement().transform().position(), s.Remaining(), CommandsManager::GetCommandsEntered()};
}

void ExpectSame(const Snapshot& a, const Snapshot& b, const std::string& label) {
    // A step ends on floating-point coordinates, so positions may differ by less than a
    // thousandth; both counts must match exactly.
    EXPECT_LT(glm::length(a.position - b.position), 1e-3f) << label;
    EXPECT_EQ(a.remaining, b.remaining) << label;
    EXPECT_EQ(a.history, b.history) << label;
}

// Holds `control` until the avatar has moved, lets go and waits for it to stand.
bool Press(Scene& s, Engine::ButtonControl& control) {
    Engine::Vector3 from = s.Movement().transform().position();
    control.Set(true);
    // A control that does nothing uses up all 60 frames and yields false, which the test with an
    // empty history relies on.
    bool moved = s.FramesUntil([&] { return glm::length(s.Movement().transform().position() - from) > 0.05f; }, 60);
    control.Set(false);
    // Waits for the input's command flag and the step itself to clear; a snapshot taken earlier
    // could catch the avatar between two tiles.
    s.FramesUntil([&] { return !s.Input()._isHandlingCommand && !s.Movement().IsStepRunning(); }, 120);
    s.Frames(3);
    return moved;
}

std::string Hud(Scene& s, const char* path) { return s.Must(std::string("Canvas/") + path).GetComponent<Engine::Text>()->text; }

}  // namespace

// One control bound to undo. A case names either a key or a pad button, and gamepad must be true
// for the latter so that the scene has a pad to press.
struct UndoCase {
    const char* name;
    bool gamepad;
    const char* key;  // or the pad button when empty
    const char* pad;
};

class UndoControls : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoControls, WalkBackExactlyAsTheOppositeMove) {
    const UndoCase& c = GetParam();
    Snapshot byOpposite;
    {
        // The reference run lives in its own scope, so its scene is destroyed before the second
        // one is built.
        Scene s({.gamepad = c.gamepad});
        ASSERT_TRUE(s.Step("d"));
        ASSERT_TRUE(s.Step("d"));
        ASSERT_TRUE(s.Step("a"));
        byOpposite = Take(s);
    }
    Scene s({.gamepad = c.gamepad});
    ASSERT_TRUE(s.Step("d"));
    ASSERT_TRUE(s.Step("d"));
    // The pad is reached only by the case that also asks for a gamepad; the null check below
    // catches a name that finds no control.
    Engine::ButtonControl* control = c.key[0] ? s.keyboard->Key(c.key) : s.gamepad->Button(c.pad);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(Press(s, *control));
    ExpectSame(Take(s), byOpposite, c.name);
    // Walking back takes a command off the history instead of adding one: it goes 1, 2, then 1.
    // From 10 at the start, one step stays spent, which leaves 9.
    EXPECT_EQ(byOpposite.history, 1);
    EXPECT_EQ(byOpposite.remaining, 9);
}

// The last argument labels each case with its name, so a failure reads as KeyZ or PadWest instead
// of an index. The names must be unique.
INSTANTIATE_TEST_SUITE_P(Controls, UndoControls,
                         ::testing::Values(UndoCase{"KeyZ", false, "z", ""}, UndoCase{"Backspace", false, "backspace", ""},
                                           UndoCase{"PadWest", true, "", "buttonWest"}),
                         [](const ::testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

TEST(Shortcuts, UndoWithNothingToUndoDoesNothing) {
    Scene s;
    Snapshot before = Take(s);
    // False here means that nothing moved within the 60 frames; the snapshot then shows that
    // neither count changed.
    EXPECT_FALSE(Press(s, *s.keyboard->Key("z")));
    ExpectSame(Take(s), before, "empty history");
}

TEST(Shortcuts, HeldHudUndoButtonWalksBackToTheStart) {
    Scene s;
    const Engine::Vector3 start = s.Movement().transform().position();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Step("d")) << i;
    ASSERT_EQ(CommandsManager::GetCommandsEntered(), 3);
    auto* hold = s.Must("Canvas/UndoButton").GetComponent<Ashgrove::Level::UI::HoldButton>();
    ASSERT_NE(hold, nullptr);
    Engine::PointerEventData e;
    // A single pointer-down and no release: the button has to repeat the undo by itself to empty a
    // history of three.
    hold->OnPointerDown(e);
    // Both conditions are needed, since the history can reach 0 while the last step back is still
    // running and the position below would be read too early.
    ASSERT_TRUE(s.FramesUntil([&] { return CommandsManager::GetCommandsEntered() == 0 && !s.Movement().IsStepRunning(); }, 600));
    hold->OnPointerUp(e);
    s.Frames(5);
    EXPECT_LT(glm::length(s.Movement().transform().position() - start), 1e-3f);
    EXPECT_EQ(s.Remaining(), 10);
    // Let go: nothing more happens.
    ASSERT_TRUE(s.Step("d"));
    // Long enough for a button that still took itself for held to undo this step; the count of 1
    // shows that it did not.
    s.Frames(30);
    EXPECT_EQ(CommandsManager::GetCommandsEntered(), 1);
}

TEST(Shortcuts, RestartKeyAndPadStartTheLevelAfresh) {
    for (bool pad : {false, true}) {
        Scene s({.gamepad = pad});
        ASSERT_TRUE(s.Step("d"));
        ASSERT_TRUE(s.Step("d"));
        if (pad)
            s.Tap(s.gamepad->selectButton);
        else
            s.TapKey("r");
        s.Frames(3);
        EXPECT_EQ(s.world.activeSceneName(), "Gameplay");
        EXPECT_EQ(s.Remaining(), 10) << pad;
        EXPECT_EQ(CommandsManager::GetCommandsEntered(), 0) << pad;
        // The input counter needs its own check: the history shrinks on a walk back while this
        // counter grows, so one being 0 says nothing of the other.
        EXPECT_EQ(s.Input().inputsUsed, 0) << pad;
        EXPECT_TRUE(s.log.Contains("Level restarted")) << pad;
    }
}

TEST(Shortcuts, RestartIsRefusedOverThePausePanel) {
    Scene s;
    ASSERT_TRUE(s.Step("d"));
    s.Click("MenuCanvas/PauseButton");
    s.TapKey("r");
    EXPECT_FALSE(s.log.Contains("Level restarted"));
    // The step before the pause left one command, so a restart would show as 0 here even if it
    // logged nothing.
    EXPECT_EQ(CommandsManager::GetCommandsEntered(), 1);
}

TEST(Shortcuts, RestartWorksAfterTheLoss) {
    Scene lost;
    // The limit of 12 is above the 10 the level starts with, so the loop ends even if the panel
    // comes late. Step's result is ignored because the last moves may be refused.
    for (int i = 0; i < 12 && !lost.Shown("MenuCanvas/GameOverMenu"); ++i) lost.Step("d");
    ASSERT_TRUE(lost.FramesUntil([&] { return lost.Shown("MenuCanvas/GameOverMenu"); }, 120));
    lost.TapKey("r");
    lost.Frames(3);
    EXPECT_TRUE(lost.log.Contains("Level restarted"));
    EXPECT_EQ(lost.Remaining(), 10);
    EXPECT_TRUE(lost.Manager().IsPlaying);
}

TEST(Shortcuts, HudShowsTheLevelAndCountsInputsButNotRefusedMoves) {
    Scene s;
    // The escaped bytes are a middle dot in UTF-8. The name is read from the shipped assets, so
    // renaming the level does not break the test.
    EXPECT_EQ(Hud(s, "LevelTitle"), "Level 1 \xC2\xB7 " + LevelAssets::Shipped().FindLevel(1)->DisplayName());
    EXPECT_EQ(Hud(s, "InputsBackdrop/InputsLabel"), "Moves 0");
    EXPECT_FALSE(s.Step("a"));  // the wall: refused
    EXPECT_EQ(s.Input().inputsUsed, 0);
    ASSERT_TRUE(s.Step("d"));
    ASSERT_TRUE(s.Step("d"));
    ASSERT_TRUE(s.Step("a"));  // the walk back counts too
    // One more frame lets the label catch up with the counter before its text is read.
    s.Frames(1);
    EXPECT_EQ(s.Input().inputsUsed, 3);
    EXPECT_EQ(Hud(s, "InputsBackdrop/InputsLabel"), "Moves 3");
}

TEST(Shortcuts, WinPanelShowsTimeInputsAndStarLimitsAndRetryPlaysAgain) {
    Scene s;
    ASSERT_TRUE(s.Step("d"));
    s.Seconds(2.f);
    auto* level = Ashgrove::Core::LevelManager::Get.get();
    ASSERT_NE(level, nullptr);
    // Opened directly, because the flag of this corridor cannot be reached by walking.
    LevelMenuMgr::Get()->OpenWin(3);
    s.Frames(1);
    const std::string summary =
        s.Must("MenuCanvas/WinMenu/Card/Summary/Text").GetComponent<Engine::Text>()->text;
    WinMenu::Summary expected = WinMenu::CurrentSummary();
    EXPECT_EQ(expected.inputs, 1);
    EXPECT_EQ(expected.maxTime3Stars, level->settings->MaxTime3Stars());
    // The solver's answer for the board played, not the shipped level's
    // recorded route: this corridor is too long for the wax, so no minimum.
    EXPECT_FALSE(expected.fewestInputs.has_value());
    EXPECT_EQ(summary.find("fewest"), std::string::npos);
    // Both sides go through SummaryText, so this checks what the panel is filled with;
    // WinSummaryText pins the wording itself.
    EXPECT_EQ(summary, WinMenu::SummaryText(expected));
    s.Click("MenuCanvas/WinMenu/Card/Retry");
    s.Frames(3);
    EXPECT_EQ(s.world.activeSceneName(), "Gameplay");
    EXPECT_EQ(CommandsManager::GetCommandsEntered(), 0);
    EXPECT_EQ(s.Manager().GetLastLevelComplete(), 0);  // a retry records nothing
    EXPECT_TRUE(s.Manager().IsPlaying);
}

TEST(Shortcuts, WinSummaryText) {
    struct Case {
        // In order: seconds played, inputs, fewest inputs if known, the time limits for three and
        // two stars in seconds, and hints used.
        WinMenu::Summary in;
        const char* text;
    };
    // Seconds are cut, not rounded: 14.6 shows as 0:14, and 75 as 1:15. Zero hints and an unknown
    // minimum leave their parts out. The escaped bytes are full and hollow stars in UTF-8.
    const Case cases[] = {
        {{14.6f, 11, 9, 15, 25, 0},
         "Time 0:14   Moves 11 (fewest 9)\n\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85 up to 0:15    "
         "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x86 up to 0:25    \xE2\x98\x85\xE2\x98\x86\xE2\x98\x86 slower"},
        {{75.f, 4, std::nullopt, 60, 90, 2},
         "Time 1:15   Moves 4   Hints 2\n\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85 up to 1:00    "
         "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x86 up to 1:30    \xE2\x98\x85\xE2\x98\x86\xE2\x98\x86 slower"},
    };
    for (const Case& c : cases) EXPECT_EQ(WinMenu::SummaryText(c.in), c.text);
}

TEST(Shortcuts, PausePanelListsTheControlsAsBound) {
    Scene s;
    s.Click("MenuCanvas/PauseButton");
    const std::string list = s.Must("MenuCanvas/PauseMenu/Controls/List/Text").GetComponent<Engine::Text>()->text;
    // Keys stand before the slash and the pad button after it; X is the west button and Back the
    // select button pressed in the tests above.
    EXPECT_NE(list.find("Undo: Z, Backspace / X"), std::string::npos) << list;
    EXPECT_NE(list.find("Restart: R / Back"), std::string::npos) << list;
    // The two lines above pin the wording, while this one compares the whole list with the default
    // bindings.
    EXPECT_EQ(list, Ashgrove::Level::UI::ControlsList::ListText(ControlBindings()));
}
