// Rebinding: the stored form round-trips through the settings file, a bad
// stored text falls back to the defaults, and in the controls panel the next
// key pressed becomes the command's key, swapping with a command that had it.
#include <gtest/gtest.h>

#include <filesystem>

#include "MenuScene.h"
#include "engine/ui/Text.h"
#include "game/avatar/CommandsManager.h"
#include "game/input/ControlBindings.h"
#include "game/input/GameplayShortcuts.h"
#include "game/ui/RebindPanel.h"
#include "game/ui/SubPanel.h"

using Ashgrove::Core::CommandsManager;
using Ashgrove::Core::ControlBindings;
using Ashgrove::Core::ControlCommand;
using Ashgrove::Level::UI::RebindPanel;
using MenuTest::Scene;

namespace {

const char* kControls = "MenuCanvas/ControlsPanel/Card/";

// Must return void because it uses ASSERT_TRUE. A failure there leaves only this helper: the
// calling test is marked as failed but runs on.
void OpenControls(Scene& s) {
    s.Click("MenuCanvas/OptionsButton");
    s.Click("MenuCanvas/OptionsMenu/Card/Controls");
    ASSERT_TRUE(s.Shown("MenuCanvas/ControlsPanel"));
}

std::string Status(Scene& s) { return s.Must(std::string(kControls) + "Status/Text").GetComponent<Engine::Text>()->text; }

}  // namespace

TEST(Rebinding, RoundTripsThroughTheSettingsFile) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's directory;
    // remove_all clears what an earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("ashgrove-rebind-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Engine::PlayerPrefs::ResetInMemory();
    ASSERT_TRUE(Engine::PlayerPrefs::OpenIn(dir));
    ControlBindings chosen;
    chosen.SetKey(ControlCommand::Undo, "u");
    chosen.SetKey(ControlCommand::MoveUp, "i");
    chosen.SetPad(ControlCommand::Hint, "rightShoulder");
    chosen.SetKey(ControlCommand::Overview, "o");
    chosen.SetPad(ControlCommand::Overview, "rightStickPress");
    chosen.Save();
    // Emptying the memory copy first is what makes the round trip real: the next check shows that
    // nothing is left in memory, so the bindings found after OpenIn must come from the directory.
    Engine::PlayerPrefs::ResetInMemory();
    EXPECT_EQ(ControlBindings::Load(), ControlBindings()) << "a fresh store has the defaults";
    ASSERT_TRUE(Engine::PlayerPrefs::OpenIn(dir));
    EXPECT_EQ(ControlBindings::Load(), chosen);
    // The store is reset before its directory goes away, and so the next test does not start with
    // these bindings.
    Engine::PlayerPrefs::ResetInMemory();
    fs::remove_all(dir);
}

TEST(Rebinding, BadStoredBindingsFallBackCommandByCommand) {
    struct Case {
        const char* name;
        const char* text;
        // The key Undo must end up with, and below it how many problems the parser must report for
        // the whole text.
        std::string undoKey;
        size_t problems;
    };
    // A text that cannot be read as an object counts as one problem, not one per command. A bad
    // entry inside a good object also counts once and leaves Undo on its default, "z".
    const Case cases[] = {
        {"not json", "{{{", "z", 1},
        {"not an object", "[1,2]", "z", 1},
        {"unknown key", R"({"Undo": {"key": "notakey"}})", "z", 1},
        {"reserved key", R"({"Undo": {"key": "escape"}})", "z", 1},
        {"wrong type", R"({"Undo": {"key": 5}, "Hint": {"key": "j"}})", "z", 1},
        {"good", R"({"Undo": {"key": "u", "pad": "buttonNorth"}})", "u", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        ControlBindings b = ControlBindings::FromJson(c.text, problems);
        EXPECT_EQ(b.Get(ControlCommand::Undo).key, c.undoKey) << c.name;
        EXPECT_EQ(problems.size(), c.problems) << c.name;
        // None of the texts mentions Restart, so it must hold its default in every case, the good
        // one included.
        EXPECT_EQ(b.Get(ControlCommand::Restart), ControlBindings::Default(ControlCommand::Restart)) << c.name;
    }
    // Loading a bad text says so.
    Engine::LogCapture log;
    Engine::PlayerPrefs::ResetInMemory();
    // Written as a raw string, since Save could not produce such a text.
    Engine::PlayerPrefs::SetString(ControlBindings::kSettingsKey, "{{{");
    EXPECT_EQ(ControlBindings::Load(), ControlBindings());
    bool warned = false;
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    for (const std::string& line : log.Texts()) warned = warned || line.rfind("Stored key bindings:", 0) == 0;
    EXPECT_TRUE(warned);
    Engine::PlayerPrefs::ResetInMemory();
}

// One set of bindings runs through the steps, so each builds on the one before. The last argument
// of Assign picks the pad button (true) or the key (false), and the returned text is either the
// new assignment or the reason for refusing it.
TEST(Rebinding, AssignSwapsRefusesAndReports) {
    ControlBindings b;
    EXPECT_EQ(RebindPanel::Assign(b, ControlCommand::Undo, "u", false), "Undo: U");
    EXPECT_EQ(b.Get(ControlCommand::Undo).key, "u");
    // R belongs to Restart: the two swap, so no key does two things.
    RebindPanel::Assign(b, ControlCommand::Undo, "r", false);
    // Undo held "u" from the step above and Restart its default "r"; after the swap Undo has "r"
    // and Restart has "u".
    EXPECT_EQ(b.Get(ControlCommand::Undo).key, "r");
    EXPECT_EQ(b.Get(ControlCommand::Restart).key, "u");
    EXPECT_TRUE(b.Conflicts(ControlCommand::Undo).empty());
    // Fixed and menu keys are refused and change nothing.
    const ControlBindings before = b;
    EXPECT_NE(RebindPanel::Assign(b, ControlCommand::Hint, "upArrow", false).find("always means Move up"), std::string::npos);
    EXPECT_NE(RebindPanel::Assign(b, ControlCommand::Hint, "enter", false).find("kept for the menus"), std::string::npos);
    EXPECT_NE(RebindPanel::Assign(b, ControlCommand::Hint, "space", false).find("always means Overview"), std::string::npos);
    // Comparing the whole set also catches a refused key that changed some other command.
    EXPECT_EQ(b, before);
    // Pad buttons swap the same way.
    RebindPanel::Assign(b, ControlCommand::Hint, "buttonWest", true);
    // No pad button was touched before this, so Undo still had its default "buttonWest" and
    // receives the hint's default, "buttonNorth", in exchange.
    EXPECT_EQ(b.Get(ControlCommand::Hint).pad, "buttonWest");
    EXPECT_EQ(b.Get(ControlCommand::Undo).pad, "buttonNorth");
    // A store edited by hand can hold a clash: it is reported.
    ControlBindings clash;
    // SetKey writes the key without swapping, unlike Assign, so Hint and Undo now both hold "z".
    // Conflicts lists the other commands that share the key, not the one asked about.
    clash.SetKey(ControlCommand::Hint, "z");
    EXPECT_EQ(clash.Conflicts(ControlCommand::Hint), std::vector<ControlCommand>{ControlCommand::Undo});
}

TEST(Rebinding, ThePanelTakesTheNextKeyAndTheLevelUsesItAtOnce) {
    Scene s;
    OpenControls(s);
    s.Click(std::string(kControls) + "UndoKey");
    EXPECT_NE(Status(s).find("Press a key for Undo"), std::string::npos);
    s.TapKey("u");
    // Load reads the stored settings, so this shows that the key is saved as soon as it is
    // pressed, with no separate confirmation.
    EXPECT_EQ(ControlBindings::Load().Get(ControlCommand::Undo).key, "u");
    EXPECT_EQ(s.Must(std::string(kControls) + "UndoKey/Text").GetComponent<Engine::Text>()->text, "U");
    // Escape while waiting keeps the key and leaves the panel open.
    s.Click(std::string(kControls) + "UndoKey");
    s.TapKey("escape");
    EXPECT_EQ(ControlBindings::Load().Get(ControlCommand::Undo).key, "u");
    EXPECT_TRUE(s.Shown("MenuCanvas/ControlsPanel"));
    // Escape when not waiting goes back to the options.
    s.TapKey("escape");
    EXPECT_FALSE(s.Shown("MenuCanvas/ControlsPanel"));
    EXPECT_TRUE(s.Shown("MenuCanvas/OptionsMenu"));
    // The options panel holds the level stopped, so play has to resume before a step can enter the
    // history.
    s.Click("MenuCanvas/OptionsMenu/Card/Resume");
    ASSERT_TRUE(s.Manager().IsPlaying);
    ASSERT_TRUE(s.Step("d"));
    ASSERT_EQ(CommandsManager::GetCommandsEntered(), 1);
    s.TapKey("z");
    // Gives an undo time to run if Z still triggered one; checking straight after the tap could
    // miss it.
    s.Frames(80);
    EXPECT_EQ(CommandsManager::GetCommandsEntered(), 1) << "Z no longer undoes";
    s.keyboard->SetKey("u", true);
    // The key stays down until the history is empty, for 120 frames at most. The result is not
    // checked here because a timeout would leave the count at 1 and fail the last expectation.
    s.FramesUntil([&] { return CommandsManager::GetCommandsEntered() == 0; }, 120);
    s.keyboard->SetKey("u", false);
    s.Frames(80);
    EXPECT_EQ(CommandsManager::GetCommandsEntered(), 0) << "U undoes";
}

TEST(Rebinding, TheOverviewIsListedRebindableAndReset) {
    Scene s;
    OpenControls(s);
    auto text = [&](const char* name) {
        return s.Must(std::string(kControls) + name + "/Text").GetComponent<Engine::Text>()->text;
    };
    EXPECT_EQ(text("OverviewKey"), "Tab");
    EXPECT_EQ(text("OverviewPad"), "LB");
    // Its default button does not clash with the hint's north button.
    EXPECT_TRUE(ControlBindings().Conflicts(ControlCommand::Overview).empty());
    // Asked from both sides, so a clash would show whichever command is queried.
    EXPECT_TRUE(ControlBindings().Conflicts(ControlCommand::Hint).empty());
    s.Click(std::string(kControls) + "OverviewKey");
    s.TapKey("o");
    EXPECT_EQ(ControlBindings::Load().Get(ControlCommand::Overview).key, "o");
    EXPECT_EQ(text("OverviewKey"), "O");
    s.Click(std::string(kControls) + "Defaults");
    // Defaults must reset the stored binding as well as the caption, hence the two checks.
    EXPECT_EQ(ControlBindings::Load().Get(ControlCommand::Overview), ControlBindings::Default(ControlCommand::Overview));
    EXPECT_EQ(text("OverviewKey"), "Tab");
}

TEST(Rebinding, ChosenMoveKeysDriveTheAvatarFromTheNextStart) {
    Engine::PlayerPrefs::ResetInMemory();
    ControlBindings b;
    RebindPanel::Assign(b, ControlCommand::MoveRight, "l", false);
    b.Save();
    // The flag is static and is on only while the Scene is constructed, so that the binding saved
    // above survives into it. It is switched off at once to keep later scenes from inheriting
    // stored settings.
    Scene::keepPrefs = true;
    Scene s;
    Scene::keepPrefs = false;
    EXPECT_FALSE(s.Step("d")) << "D no longer moves right";
    EXPECT_TRUE(s.Step("l"));
    EXPECT_TRUE(s.Step("rightArrow")) << "the arrows always move";
    // The refused D adds nothing to the history; L and the right arrow add one entry each, which
    // makes 2.
    EXPECT_EQ(CommandsManager::GetCommandsEntered(), 2);
}
