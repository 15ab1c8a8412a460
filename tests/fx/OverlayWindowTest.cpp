// The developer overlay in the real game window under a virtual display:
// asked for at start, it draws its panel and the demonstration window over
// the game; not asked for, the game is drawn alone.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

fs::path GameBinary() { return fs::path(ASHGROVE_BINARY_DIR) / "apps" / "ashgrove" / "ashgrove"; }

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
};

class OverlayWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
        if (!fs::exists(GameBinary())) GTEST_SKIP() << "the game binary has not been built";
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("ashgrove-fx-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    // One run of level 1, screenshot after a second and a half.
    Shot Run(bool overlay, const std::string& name) {
        const fs::path png = dir_ / (name + ".png");
        std::string cmd = std::string(overlay ? "ASHGROVE_DEV_OVERLAY=1 " : "ASHGROVE_DEV_OVERLAY=0 ") +
                          "xvfb-run -a -s '-screen 0 1280x720x24' '" + GameBinary().string() +
                          "' --level 1 --width 1280 --height 720 --data-dir '" + dir_.string() + "' --screenshot '" +
                          png.string() + "' --after-seconds 1.5 > '" + (dir_ / (name + ".log")).string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        Shot shot;
        int channels = 0;
        unsigned char* data = stbi_load(png.string().c_str(), &shot.width, &shot.height, &channels, 3);
        if (!data) return shot;
        shot.rgb.assign(data, data + static_cast<size_t>(shot.width) * shot.height * 3);
        stbi_image_free(data);
        return shot;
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

    fs::path dir_;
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
