// The interface drawn for real: the widget demo runs under a virtual display
// and its screenshot is checked where the sample screen puts its widgets
// (1280x720 is the demo's reference size, so one unit is one pixel).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/WindowRun.h"

namespace {
namespace fs = std::filesystem;

fs::path DemoBinary() { return WindowRun::AppBinary("ashgrove-uidemo"); }

struct Shot : WindowRun::Screenshot {
    // Top-left origin, as the file stores it.
    std::array<int, 3> At(int x, int y) const { return Colour(x, y); }
};

class DemoWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!fs::exists(DemoBinary())) {
            skip_ = "the demo was not built";
            return;
        }
        if (!WindowRun::HaveXvfb()) {
            skip_ = "xvfb-run is not installed";
            return;
        }
        dir_ = fs::temp_directory_path() / ("ashgrove-ui-demo-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        Run("plain.png", "", shot_);
        // Down to Levels, a click on the toggle's box, then a click at a
        // quarter of the slider.
        Run("played.png", "D,c200:420,c250:513", played_);
    }
    static void Run(const std::string& name, const std::string& script, Shot& shot) {
        fs::path png = dir_ / name;
        std::vector<std::string> args = {"--size", "1280x720", "--screenshot", png.string()};
        if (!script.empty()) args.insert(args.end(), {"--script", script});
        const std::string cmd = WindowRun::Command(DemoBinary(), args);
        // The display libraries keep a few allocations to the end; in a
        // sanitizer build that is theirs to answer for, not the demo's.
        const WindowRun::Outcome r = WindowRun::UnderDisplay(cmd, "ASAN_OPTIONS=detect_leaks=0 ");
        ASSERT_EQ(r.exitCode, 0) << cmd << "\n" << r.output;
        EXPECT_EQ(r.output.find("GL error"), std::string::npos) << r.output;
        ASSERT_TRUE(shot.Load(png));
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    void SetUp() override {
        if (!skip_.empty()) GTEST_SKIP() << skip_;
        ASSERT_EQ(shot_.width, 1280);
        ASSERT_EQ(shot_.height, 720);
        ASSERT_EQ(played_.width, 1280);
    }

    static bool Blue(std::array<int, 3> c) { return c[2] > 180 && c[2] > c[0] + 80; }
    static bool Gold(std::array<int, 3> c) { return c[0] > 200 && c[1] > 150 && c[2] < 150; }
    static bool Dark(std::array<int, 3> c) { return c[0] < 90 && c[1] < 90 && c[2] < 110; }

    static inline std::string skip_;
    static inline fs::path dir_;
    static inline Shot shot_;
    static inline Shot played_;
};

TEST_F(DemoWindow, ButtonsAreDrawnWithTheSelectedOneOutlined) {
    EXPECT_TRUE(Blue(shot_.At(250, 213)));   // Play, off its label
    EXPECT_TRUE(Blue(shot_.At(250, 283)));   // Levels
    auto locked = shot_.At(250, 353);        // dimmed orange
    EXPECT_GT(locked[0], locked[2]);
    EXPECT_FALSE(Blue(locked));
    // The gold outline runs just outside Play, and not outside Levels.
    EXPECT_TRUE(Gold(shot_.At(177, 213)));
    EXPECT_FALSE(Gold(shot_.At(177, 283)));
    // Rounded corners: the panel's corner pixel is background, a little
    // further in it is panel.
    EXPECT_TRUE(Dark(shot_.At(131, 154)));
    auto inside = shot_.At(160, 184);
    EXPECT_GT(inside[2], 40);
}

TEST_F(DemoWindow, StarsAndTheTimerShowTheirFills) {
    EXPECT_TRUE(Gold(shot_.At(740, 275)));  // full star
    EXPECT_TRUE(Gold(shot_.At(928, 275)));  // the 45 % star's filled left half
    EXPECT_FALSE(Gold(shot_.At(952, 275))); // and its empty right half
    EXPECT_TRUE(Dark(shot_.At(790, 275)));  // between stars: no star
    auto right = shot_.At(1072, 275), left = shot_.At(1028, 275);
    EXPECT_GT(right[1], right[0] + 40);     // swept: green
    EXPECT_LT(left[1], left[0] + 40);       // not yet swept
}

TEST_F(DemoWindow, TextIsDrawnCrisply) {
    // The title: many full-bright pixels, and anti-aliased edges between.
    int bright = 0, mid = 0;
    for (int y = 35; y < 85; ++y)
        for (int x = 510; x < 770; ++x) {
            int v = shot_.At(x, y)[0];
            if (v > 220) ++bright;
            else if (v > 60 && v < 180) ++mid;
        }
    EXPECT_GT(bright, 2000);
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, bright);
    // Outside the text's box nothing is drawn.
    EXPECT_TRUE(Dark(shot_.At(400, 60)));
}

TEST_F(DemoWindow, PicturesAreDrawnTheRightWayUp) {
    // The wax drop's tip points up: a narrow top, a round body below.
    auto drop = [](std::array<int, 3> c) { return c[0] > 110 && c[0] > c[2] + 40; };
    EXPECT_TRUE(drop(shot_.At(1040, 382)));
    EXPECT_FALSE(drop(shot_.At(1031, 382)));
    EXPECT_TRUE(drop(shot_.At(1031, 405)));
}

TEST_F(DemoWindow, KeysAndClicksChangeWhatIsDrawn) {
    // Before: Play outlined, the check mark on, the slider at 70 %.
    EXPECT_TRUE(Gold(shot_.At(200, 420)));
    EXPECT_TRUE(Blue(shot_.At(300, 513)));
    // After: the outline left Play (the clicks took the selection to the
    // slider), the check mark is off and the fill ends at a quarter.
    EXPECT_FALSE(Gold(played_.At(177, 213)));
    EXPECT_FALSE(Gold(played_.At(200, 420)));
    EXPECT_TRUE(Blue(played_.At(220, 513)));
    EXPECT_FALSE(Blue(played_.At(300, 513)));
    // The slider is selected now and carries the outline, just above its rectangle.
    EXPECT_TRUE(Gold(played_.At(250, 495)) || Gold(played_.At(250, 496)));
    EXPECT_FALSE(Gold(shot_.At(250, 495)) || Gold(shot_.At(250, 496)));
}

}  // namespace
