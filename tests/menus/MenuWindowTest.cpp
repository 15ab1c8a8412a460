// The real game window under a virtual display, opened with a panel over the
// level: the panel and its stars are drawn where the layout puts them.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/WindowRun.h"

namespace {
namespace fs = std::filesystem;
using WindowRun::GameBinary;
using RunOutcome = WindowRun::Outcome;
using Shot = WindowRun::Screenshot;

std::string Game(const std::vector<std::string>& args) { return WindowRun::Command(GameBinary(), args); }

RunOutcome Windowed(const std::vector<std::string>& args) { return WindowRun::UnderDisplay(Game(args)); }

class MenuWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(GameBinary())) GTEST_SKIP() << "the game window is not built";
        if (!WindowRun::HaveXvfb()) GTEST_SKIP() << "no xvfb-run";
        temp_.emplace("ashgrove-menus-test-");
        dir = temp_->path();
    }
    Shot Open(const std::string& panel, const std::string& seconds) {
        fs::path png = dir / (panel + ".png");
        RunOutcome r = Windowed({"--level", "1", "--seed", "5", "--data-dir", (dir / panel).string(), "--width", "1280",
                          "--height", "720", "--open-panel", panel, "--screenshot", png.string(), "--after-seconds",
                          seconds});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Shot s;
        EXPECT_TRUE(s.Load(png)) << r.output;
        return s;
    }
    std::optional<WindowRun::TempDir> temp_;
    fs::path dir;
};

}  // namespace

TEST_F(MenuWindow, PausePanelDrawsItsButtonsOverTheLevel) {
    Shot s = Open("pause", "1");
    ASSERT_EQ(s.width, 1280);
    // Left part of the "Levels" button, the third in the column: warm orange.
    const unsigned char* p = s.At(500, 353);
    EXPECT_GT(p[0], 170) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    EXPECT_GT(p[0], p[1] + 40);
    EXPECT_GT(p[1], p[2] + 30);
    // Outside the card the backdrop dims the level to near black.
    const unsigned char* d = s.At(60, 400);
    EXPECT_LT(d[0] + d[1] + d[2], 120);
}

TEST_F(MenuWindow, WinPanelFillsItsMiddleStarGold) {
    Shot s = Open("win", "3.6");
    // The middle star's centre: 169 units under the top of the 660-unit card.
    const unsigned char* p = s.At(640, 199);
    EXPECT_GT(p[0], 200) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    EXPECT_GT(p[1], 150);
    EXPECT_LT(p[2], 150);
}

TEST(MenuWindowOptions, UnknownPanelIsRefused) {
    if (!fs::exists(GameBinary())) GTEST_SKIP() << "the game window is not built";
    RunOutcome r = WindowRun::Shell(Game({"--open-panel", "attic"}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("no panel \"attic\""), std::string::npos) << r.output;
}
