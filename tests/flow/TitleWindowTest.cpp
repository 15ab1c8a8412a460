// The real game window under a virtual display: it opens on the title
// screen, draws its buttons where they are laid out, and Return plays the
// level the stored progress names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/WindowRun.h"
#include "game/flow/GameData.h"

namespace {
namespace fs = std::filesystem;

// One virtual display per run, numbered apart from other tests' runs. The
// display's own libraries keep some memory to the end; a leak check of a
// sanitizer build would count it against the game.
WindowRun::Outcome Game(const std::string& args) {
    return WindowRun::UnderDisplay(WindowRun::Quote(WindowRun::GameBinary().string()) + " " + args + " 2>&1",
                                   "ASAN_OPTIONS=detect_leaks=0 ");
}

struct Picture : WindowRun::Screenshot {
    // (x, y) in pixels from the lower left, as the interface lays out.
    std::array<int, 3> At(int x, int y) const { return Colour(x, height - 1 - y); }
};

// The play button's warm wax colour, lit or not.
bool Waxy(const std::array<int, 3>& c) { return c[0] > 190 && c[1] > 110 && c[1] < 210 && c[2] < 130 && c[0] - c[2] > 90; }
// The quieter ash of the other buttons.
bool Ashen(const std::array<int, 3>& c) { return c[0] < 140 && c[0] - c[2] < 40 && c[0] > 50; }

class TitleWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!WindowRun::HaveXvfb()) GTEST_SKIP() << "no xvfb-run";
        dir = fs::path(testing::TempDir()) / ("ashgrove-flow-window-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    std::string Common() const { return "--data-dir '" + dir.string() + "' --frame-time 0.016666667 --seed 3"; }
    fs::path dir;
};

}  // namespace

TEST_F(TitleWindow, OpensOnTheTitleScreenWithItsButtonsDrawn) {
    const fs::path shot = dir / "title.png";
    WindowRun::Outcome r = Game(Common() + " --screenshot '" + shot.string() + "' --after-seconds 1");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Picture p;
    ASSERT_TRUE(p.Load(shot));
    ASSERT_EQ(p.width, 1280);
    // Where the headless runner reports the buttons' centres on a 1280 × 720 screen.
    EXPECT_TRUE(Waxy(p.At(250, 371))) << "play: " << p.At(250, 371)[0] << " " << p.At(250, 371)[1] << " "
                                      << p.At(250, 371)[2];
    EXPECT_TRUE(Ashen(p.At(180, 260))) << "levels: " << p.At(180, 260)[0] << " " << p.At(180, 260)[1] << " "
                                       << p.At(180, 260)[2];
    EXPECT_EQ(r.output.find("Game data saved"), std::string::npos) << "looking at the title saves nothing";
}

TEST_F(TitleWindow, ReturnPlaysTheSavedLevel) {
    GameData saved;
    saved.levelsScore = {3};
    saved.lastLevelUnLock = 1;
    saved.currentLevel = 2;
    nlohmann::json settings;
    settings["strings"]["Gamedata"] = saved.ToXml();
    std::ofstream(dir / "settings.json") << settings.dump();

    const fs::path shot = dir / "played.png";
    WindowRun::Outcome r = Game(Common() + " --press Return@0.5 --screenshot '" + shot.string() + "' --after-seconds 2");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Current: 2"), std::string::npos) << r.output;
    Picture p;
    ASSERT_TRUE(p.Load(shot));
    EXPECT_FALSE(Waxy(p.At(250, 371))) << "the title screen has gone";

    std::ifstream in(dir / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto stored = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(stored.is_object());
    auto record = GameData::FromXml(stored["strings"]["Gamedata"].get<std::string>());
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, saved) << "entering the level stored the same progress";
}

namespace {

// The interface redraws a --frame-stats run reports: the title over its
// moving diorama, with the given extra arguments.
long TitleRedraws(const fs::path& dir, const std::string& extra) {
    WindowRun::Outcome r = Game("--data-dir '" + dir.string() + "' --frame-time 0.05 --seed 3 --frame-stats 40 " + extra);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const size_t open = r.output.find('{');
    if (open == std::string::npos) {
        ADD_FAILURE() << r.output;
        return -1;
    }
    const auto j = nlohmann::json::parse(r.output.substr(open, r.output.rfind('}') - open + 1), nullptr, false);
    if (!j.is_object() || !j.contains("interfaceRedraws")) {
        ADD_FAILURE() << r.output;
        return -1;
    }
    return j["interfaceRedraws"].get<long>();
}

}  // namespace

TEST_F(TitleWindow, InterfaceIsDrawnAgainOnlyWhenItChanges) {
    // The diorama behind it moves every frame; the buttons and words do not.
    EXPECT_EQ(TitleRedraws(dir / "still", ""), 0);
    // Down moves the selection from play to the levels: that is drawn.
    EXPECT_GE(TitleRedraws(dir / "moved", "--press Down@0.5"), 1);
}
