// The real game window under a virtual display, opened with a panel over the
// level: the panel and its stars are drawn where the layout puts them.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct RunOutcome {
    int exitCode = -1;
    std::string output;
};

RunOutcome Shell(const std::string& cmd) {
    RunOutcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

fs::path GameBinary() { return fs::path(ASHGROVE_BINARY_DIR) / "apps" / "ashgrove" / "ashgrove"; }

std::string Game(const std::vector<std::string>& args) {
    std::string cmd = "'" + GameBinary().string() + "'";
    for (const auto& a : args) cmd += " '" + a + "'";
    return cmd + " 2>&1";
}

// Each run takes its own display number, so tests may run side by side.
RunOutcome Windowed(const std::vector<std::string>& args) {
    static int calls = 0;
    RunOutcome r;
    for (int attempt = 0; attempt < 6; ++attempt) {
        int server = 4400 + static_cast<int>((static_cast<unsigned>(::getpid()) * 37u + unsigned(calls++) * 89u) % 3000u);
        r = Shell("xvfb-run -n " + std::to_string(server) + " -s '-screen 0 1280x720x24' " + Game(args));
        if (r.output.find("Xvfb failed to start") == std::string::npos) break;
    }
    return r;
}

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool Load(const fs::path& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
        stbi_image_free(data);
        return true;
    }
    // x, y from the top left.
    const unsigned char* At(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
};

class MenuWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(GameBinary())) GTEST_SKIP() << "the game window is not built";
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
        std::random_device rd;
        dir = fs::temp_directory_path() / ("ashgrove-menus-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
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
    const unsigned char* p = s.At(640, 300);
    EXPECT_GT(p[0], 200) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    EXPECT_GT(p[1], 150);
    EXPECT_LT(p[2], 150);
}

TEST(MenuWindowOptions, UnknownPanelIsRefused) {
    if (!fs::exists(GameBinary())) GTEST_SKIP() << "the game window is not built";
    RunOutcome r = Shell(Game({"--open-panel", "attic"}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("no panel \"attic\""), std::string::npos) << r.output;
}
