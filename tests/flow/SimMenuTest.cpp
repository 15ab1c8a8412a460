// The headless runner started in a menu: the buttons it reports are where a
// scripted touch presses them, and the progress it reports is the stored one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/SimRun.h"
#include "game/flow/GameData.h"

namespace {

// The tests run the headless runner as a separate process on a data folder of their own and judge
// it by its exit status and the JSON it prints. Sim turns a run into a SimReport, the fixture
// writes the stored progress and touch scripts into the folder, and Button picks one button out of
// a report. State passes between runs only through that folder, so settings must be written before
// the run that reads them.
struct SimReport {
    int status = -1;
    nlohmann::json out;
};

SimReport Sim(const std::string& args) {
    const SimRun::Outcome run = SimRun::Sim(args);
    SimReport r{.status = run.status};
    // The output is parsed only after a clean exit, and without exceptions: text that is not JSON
    // gives a discarded value. After a failed run `out` stays null, so callers check the status
    // first.
    if (r.status == 0) r.out = nlohmann::json::parse(run.out, nullptr, false);
    return r;
}

class SimMenu : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs side by side out of each other's folders; clearing
        // first removes what an earlier process with the same id left.
        dir = std::filesystem::path(testing::TempDir()) /
              ("ashgrove-flow-sim-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A stored-settings file as an earlier run of the game left it.
    void StoreProgress(const GameData& data) {
        nlohmann::json settings;
        // The record is XML text held as one string inside the JSON settings, under "strings" and
        // then "Gamedata".
        settings["strings"]["Gamedata"] = data.ToXml();
        std::ofstream(dir / "settings.json") << settings.dump();
    }
    std::string Script(const std::string& text) {
        // Each call overwrites the same script.txt, so a script has to be run before the next one
        // is written. The temporary stream closes at the end of the statement, which puts the text
        // on disk before the runner starts.
        std::ofstream(dir / "script.txt") << text;
        return (dir / "script.txt").string();
    }

    std::filesystem::path dir;
};

nlohmann::json Button(const nlohmann::json& run, const std::string& name) {
    for (const auto& b : run["buttons"])
        if (b["name"] == name) return b;
    // No match gives a JSON null, which the caller tests with is_null before reading any field.
    return nullptr;
}

}  // namespace

TEST_F(SimMenu, TouchingContinueOnTheTitleScreenPlaysTheSavedLevel) {
    GameData saved;
    saved.levelsScore = {3};
    saved.lastLevelUnLock = 1;
    saved.currentLevel = 2;
    StoreProgress(saved);
    const std::string data = "--data-dir " + dir.string();

    SimReport menu = Sim("--scene MainMenu --frames 2 " + data);
    ASSERT_EQ(menu.status, 0);
    EXPECT_EQ(menu.out["scene"], "MainMenu");
    EXPECT_EQ(menu.out["progress"]["currentLevel"], 2);
    EXPECT_EQ(menu.out["progress"]["currentLevelRecord"], 2);
    EXPECT_EQ(menu.out["progress"]["levelsScore"], nlohmann::json::array({3}));
    const nlohmann::json play = Button(menu.out, "PlayButton");
    ASSERT_FALSE(play.is_null()) << menu.out["buttons"].dump();
    EXPECT_EQ(play["caption"], "Continue");
    ASSERT_TRUE(play["center"].is_array());
    EXPECT_FALSE(menu.out["board"]["built"].get<bool>());

    // The touch position comes from the first run's report, so the test follows the button if the
    // layout moves.
    const std::string x = std::to_string(play["center"][0].get<float>());
    const std::string y = std::to_string(play["center"][1].get<float>());
    // The finger goes down at 0.1 s and up at 0.15 s. The run lasts 1 second, which leaves 0.85 s
    // for the menu's delay and the scene load.
    const std::string touch = Script("0.1 touch begin 0 " + x + " " + y + "\n0.15 touch end 0\n");
    SimReport run = Sim("--scene MainMenu --script " + touch + " --seconds 1 " + data);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out["scene"], "Gameplay");
    EXPECT_TRUE(run.out["board"]["built"].get<bool>());
    EXPECT_EQ(run.out["progress"]["currentLevelRecord"], 2);
    EXPECT_EQ(run.out["progress"]["nextScene"], "Gameplay");
    auto stored = GameData::FromXml(run.out["progress"]["Gamedata"].get<std::string>());
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, saved) << "entering the level saved the same record";

    // A touch beside the buttons presses nothing.
    const std::string miss = Script("0.1 touch begin 0 1200 700\n0.15 touch end 0\n");
    SimReport still = Sim("--scene MainMenu --script " + miss + " --seconds 1 " + data);
    ASSERT_EQ(still.status, 0);
    EXPECT_EQ(still.out["scene"], "MainMenu");
}

TEST_F(SimMenu, AnUnknownSceneIsABadArgument) {
    EXPECT_EQ(Sim("--scene Credits --frames 1 --data-dir " + dir.string()).status, 2);
    // Here the option has no value at all, which ends with the same status 2 as a name that is no
    // scene.
    EXPECT_EQ(Sim("--scene").status, 2);
}
