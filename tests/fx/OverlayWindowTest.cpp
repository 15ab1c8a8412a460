// The developer overlay in the real game window under a virtual display:
// asked for at start, it draws its panel and the demonstration window over
// the game; not asked for, the game is drawn alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/WindowRun.h"

namespace {
namespace fs = std::filesystem;
using WindowRun::GameBinary;
using Shot = WindowRun::Screenshot;

class OverlayWindow : public WindowRun::GameWindowTest {
protected:
    OverlayWindow() : GameWindowTest("ashgrove-fx-test-") {}

    // One run of level 1, screenshot after a second and a half.
    Shot Run(bool overlay, const std::string& name) {
        const fs::path png = dir / (name + ".png");
        return Shoot({"--level", "1", "--width", "1280", "--height", "720", "--data-dir", dir.string(), "--screenshot",
                      png.string(), "--after-seconds", "1.5"},
                     png, overlay ? "ASHGROVE_DEV_OVERLAY=1 " : "ASHGROVE_DEV_OVERLAY=0 ");
    }

    // Share of the pixels of a box that lie within `tolerance` of a colour.
    static double ShareNear(const Shot& s, int x0, int y0, int x1, int y1, std::array<int, 3> colour, int tolerance) {
        int near = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const unsigned char* p = s.At(x, y);
                if (std::abs(p[0] - colour[0]) <= tolerance && std::abs(p[1] - colour[1]) <= tolerance &&
                    std::abs(p[2] - colour[2]) <= tolerance)
                    ++near;
            }
        return all ? static_cast<double>(near) / all : 0.0;
    }

};

// The focused demonstration window's title bar runs along the top right, in
// the immediate-mode interface's dark style colour for an active title.
constexpr std::array<int, 3> kActiveTitle = {41, 74, 122};

TEST_F(OverlayWindow, AskedForAtStartItDrawsItsPanelAndTheDemoWindowOverTheGame) {
    const Shot with = Run(true, "overlay");
    ASSERT_EQ(with.width, 1280);
    ASSERT_EQ(with.height, 720);
    EXPECT_GT(ShareNear(with, 700, 24, 1150, 34, kActiveTitle, 8), 0.8);
    // Inside the developer panel, below its scene tree: the panel's own dark
    // grey, whatever the theme behind it.
    int grey = 0, all = 0;
    for (int y = 560; y < 640; ++y)
        for (int x = 40; x < 400; ++x, ++all) {
            const unsigned char* p = with.At(x, y);
            const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            if (hi < 40 && hi - lo < 12) ++grey;
        }
    EXPECT_GT(static_cast<double>(grey) / all, 0.9);
}

TEST_F(OverlayWindow, NotAskedForTheGameIsDrawnAlone) {
    const Shot without = Run(false, "plain");
    ASSERT_EQ(without.width, 1280);
    EXPECT_LT(ShareNear(without, 700, 24, 1150, 34, kActiveTitle, 8), 0.05);
}

}  // namespace
