// The real game window under a virtual display with the developer overlay
// (F1) open: the 3D view beside its panels is drawn as it is with the overlay
// closed, not zoomed or cropped, in a window smaller than the screen.
#include <gtest/gtest.h>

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

class OverlayWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(GameBinary())) GTEST_SKIP() << "the game window is not built";
        if (!WindowRun::HaveXvfb()) GTEST_SKIP() << "no xvfb-run";
        temp_.emplace("ashgrove-overlay-test-");
        dir = temp_->path();
    }
    // The same run of level 1 at a fixed frame time, with F1 pressed or not.
    Shot Run(const std::string& name, int width, int height, bool overlay) {
        fs::path png = dir / (name + ".png");
        std::vector<std::string> args = {"--level", "1", "--seed", "3", "--frame-time", "0.016666667", "--data-dir",
                                         (dir / name).string(), "--width", std::to_string(width), "--height",
                                         std::to_string(height), "--screenshot", png.string(), "--after-seconds",
                                         "1.5"};
        if (overlay) args.insert(args.end(), {"--press", "F1@0.5"});
        WindowRun::Outcome r = WindowRun::UnderDisplay(WindowRun::Command(GameBinary(), args));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Shot s;
        EXPECT_TRUE(s.Load(png)) << r.output;
        return s;
    }
    std::optional<WindowRun::TempDir> temp_;
    fs::path dir;
};

// Mean difference per channel over a rectangle (x, y from the top left).
double MeanDifference(const Shot& a, const Shot& b, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(int(a.At(x, y)[c]) - int(b.At(x, y)[c]));
    return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

}  // namespace

TEST_F(OverlayWindow, TheBoardBesideThePanelsIsDrawnAsWithoutThem) {
    Shot closed = Run("closed", 960, 600, false);
    Shot open = Run("open", 960, 600, true);
    ASSERT_EQ(open.width, 960);
    ASSERT_EQ(closed.width, 960);
    // The developer panel ends 440 pixels in and the demo window starts at
    // 650; between them, below the HUD, lie the board and the child.
    EXPECT_LT(MeanDifference(closed, open, 445, 110, 640, 490), 2.0);
}
