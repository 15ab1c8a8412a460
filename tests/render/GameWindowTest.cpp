// The real game window under a virtual display: it opens, draws the board of
// a level and writes what it shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "GameWindowRun.h"

namespace RenderTests {
namespace {

class GameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(GameBinary())) GTEST_SKIP() << "the game window is not built";
    }
    void NeedDisplay() {
        if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    }
    TempDir dir;
};

int Difference(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}
int Luma(const unsigned char* p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; }

// What a screenshot shows in its middle half: how much of it is not sky,
// and how bright its brightest and darkest board pixels are.
struct Coverage {
    double boardFraction = 0.0;
    int brightest = 0;
    int darkest = 255;
    size_t distinctColours = 0;
};

Coverage Measure(const Image& img) {
    const unsigned char* sky = img.At(2, 2);
    Coverage c;
    size_t board = 0, total = 0;
    std::vector<bool> seen(1 << 15, false);
    for (int y = img.height / 4; y < img.height * 3 / 4; ++y)
        for (int x = img.width / 4; x < img.width * 3 / 4; ++x) {
            const unsigned char* p = img.At(x, y);
            ++total;
            int key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
            if (!seen[key]) {
                seen[key] = true;
                ++c.distinctColours;
            }
            if (Difference(p, sky) > 40) {
                ++board;
                c.brightest = std::max(c.brightest, Luma(p));
                c.darkest = std::min(c.darkest, Luma(p));
            }
        }
    c.boardFraction = total ? double(board) / double(total) : 0.0;
    return c;
}

TEST_F(GameWindow, ScreenshotShowsTheBoardOfTheLevel) {
    NeedDisplay();
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto png = dir.path() / ("level" + std::to_string(level) + ".png");
        RunResult r = RunGame({"--level", std::to_string(level), "--data-dir", dir.path().string(), "--screenshot",
                               png.string(), "--after-seconds", "0.5", "--width", "640", "--height", "360"},
                              true);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        Image img;
        ASSERT_TRUE(img.Load(png)) << r.output;
        // A high-density screen may double the pixels; the aspect stays.
        EXPECT_EQ(img.width * 360, img.height * 640);
        Coverage c = Measure(img);
        EXPECT_GT(c.boardFraction, 0.15) << "the middle of the window is mostly sky";
        EXPECT_GT(c.distinctColours, 20u) << "the board is drawn in one flat colour";
        // Lit ground tops and shaded wall sides both show.
        EXPECT_GT(c.brightest - c.darkest, 60);
    }
}

double MeanDifference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return 1e9;
    double sum = 0.0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) sum += Difference(a.At(x, y), b.At(x, y));
    return sum / (double(a.width) * a.height);
}

TEST_F(GameWindow, ScriptedKeysPlayTheLevelTheSameWayEveryTime) {
    NeedDisplay();
    // A fixed frame time and seed make the run repeatable frame for frame,
    // so any change in the picture comes from the key press.
    auto shot = [&](const std::string& name, std::vector<std::string> extra) {
        auto png = dir.path() / (name + ".png");
        std::vector<std::string> args = {"--level", "1", "--data-dir", (dir.path() / name).string(), "--seed", "7",
                                         "--frame-time", "0.0166667", "--screenshot", png.string(),
                                         "--after-seconds", "1.6", "--width", "400", "--height", "240"};
        args.insert(args.end(), extra.begin(), extra.end());
        RunResult r = RunGame(args, true);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Image img;
        EXPECT_TRUE(img.Load(png)) << r.output;
        return img;
    };
    Image still = shot("still", {});
    Image again = shot("again", {});
    // The first step of level 1 is to the right; the other ways are walled.
    Image walked = shot("walked", {"--press", "Right@0.5+0.2"});
    Image bumped = shot("bumped", {"--press", "Down@0.5+0.2"});
    EXPECT_LT(MeanDifference(still, again), 0.5) << "two runs without input differ";
    EXPECT_GT(MeanDifference(still, walked), 5.0) << "the key press did not move the avatar";
    EXPECT_LT(MeanDifference(still, bumped), 0.5) << "a step into a wall changed the picture";
}

TEST_F(GameWindow, FullscreenFillsTheScreen) {
    NeedDisplay();
    auto png = dir.path() / "full.png";
    RunResult r = RunGame({"--level", "1", "--data-dir", dir.path().string(), "--fullscreen", "--width", "640",
                           "--height", "360", "--screenshot", png.string()},
                          true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Image img;
    ASSERT_TRUE(img.Load(png));
    // The virtual screen is 1280 x 720; the asked window size no longer matters.
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);
    EXPECT_GT(Measure(img).boardFraction, 0.05);
}

TEST_F(GameWindow, F12SavesIntoTheDataFolderAndF11GoesFullscreen) {
    NeedDisplay();
    auto data = dir.path() / "data";
    auto png = dir.path() / "after.png";
    RunResult r = RunGame({"--level", "1", "--data-dir", data.string(), "--width", "640", "--height", "360", "--press",
                           "F12@0.3", "--press", "F11@0.5", "--screenshot", png.string(), "--after-seconds", "1.2"},
                          true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::filesystem::path> saved;
    for (const auto& e : std::filesystem::directory_iterator(data))
        if (e.path().extension() == ".png") saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u) << r.output;
    EXPECT_EQ(saved[0].filename().string().rfind("ashgrove-", 0), 0u);
    Image f12, after;
    ASSERT_TRUE(f12.Load(saved[0]));
    ASSERT_TRUE(after.Load(png));
    EXPECT_EQ(f12.width * 360, f12.height * 640) << "F12 saved before the switch, at the window's size";
    EXPECT_EQ(after.width, 1280) << "F11 did not fill the screen";
    EXPECT_GT(Measure(f12).boardFraction, 0.05);
}

TEST_F(GameWindow, FrameStatsReportsTheFramesItPlayed) {
    NeedDisplay();
    RunResult r = RunGame({"--level", "1", "--data-dir", dir.path().string(), "--frame-stats", "40", "--width", "320",
                           "--height", "240"},
                          true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    size_t open = r.output.find('{');
    ASSERT_NE(open, std::string::npos) << r.output;
    nlohmann::json j = nlohmann::json::parse(r.output.substr(open, r.output.rfind('}') - open + 1));
    EXPECT_EQ(j["frames"], 40);
    const auto& t = j["frameTimeMs"];
    EXPECT_GT(t["median"].get<double>(), 0.0);
    EXPECT_LE(t["median"].get<double>(), t["p95"].get<double>());
    EXPECT_LE(t["p95"].get<double>(), t["p99"].get<double>());
    EXPECT_LE(t["p99"].get<double>(), t["max"].get<double>());
    EXPECT_GT(j["firstFrameMs"].get<double>(), 0.0);
    EXPECT_GT(j["cpuMsPerFrame"].get<double>(), 0.0);
    EXPECT_GT(j["peakResidentKb"].get<long>(), 0);
    // A desktop driver counts the opaque pass's fragments: some of the
    // board, and not more than a few layers of the whole window.
    ASSERT_TRUE(j.contains("opaqueFragmentsPerFrame")) << r.output;
    const double fragments = j["opaqueFragmentsPerFrame"].get<double>();
    EXPECT_GT(fragments, 0.05 * 320 * 240);
    EXPECT_LT(fragments, 4.0 * 320 * 240);
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The loop the first scene plays is made while the window opens; the scene
// must find it made, not make it a second time.
TEST_F(GameWindow, TheOpeningMusicIsMadeOnce) {
    NeedDisplay();
    const std::vector<std::vector<std::string>> starts = {{}, {"--level", "3"}};
    for (const auto& start : starts) {
        std::vector<std::string> args = start;
        for (const char* a : {"--frame-stats", "5", "--width", "320", "--height", "240"}) args.push_back(a);
        args.push_back("--data-dir");
        args.push_back(dir.path().string());
        SCOPED_TRACE(start.empty() ? "title" : "level 3");
        RunResult r = RunGame(args, true);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(Count(r.output, "Made the music \""), 1u) << r.output;
    }
}

// Where a display exists the window is being prepared, out of sight, while
// the level and scene asked for are checked: a wrong one still ends the run
// with its reason, and the half-opened window is put away cleanly.
TEST_F(GameWindow, AWrongLevelOrSceneEndsTheRunWhileTheWindowOpens) {
    NeedDisplay();
    const std::vector<std::vector<std::string>> cases = {
        {"--level", "9999"}, {"--scene", "NoSuchScene"}, {"--open-panel", "nothing"}};
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        RunResult r = RunGame(args, true);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find("ashgrove: there is no"), std::string::npos) << r.output;
    }
}

TEST_F(GameWindow, ArgumentsAreCheckedBeforeAWindowOpens) {
    // None of these needs a display: the binary must refuse them first.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const Case cases[] = {
        {{"--help"}, 0},
        {{"--bogus"}, 2},
        {{"--level"}, 2},
        {{"--level", "zero"}, 2},
        {{"--level", "0"}, 2},
        {{"--level", "9999"}, 2},
        {{"--width", "10"}, 2},
        {{"--after-seconds", "1"}, 2},
        {{"--screenshot", "x.png", "--after-seconds", "-1"}, 2},
        {{"--frame-stats", "0"}, 2},
        {{"--msaa", "3"}, 2},
        {{"--press", "Nokey@1"}, 2},
        {{"--press", "Up"}, 2},
        {{"--press", "Up@-1"}, 2},
        {{"--frame-time", "0"}, 2},
        {{"--seed", "x"}, 2},
        {{"--frame-time", "1e-300"}, 2},
        {{"--frame-time", "nan"}, 2},
        {{"--data-dir", ""}, 2},
        {{"--screenshot", ""}, 2},
        {{"--screenshot", "x.png", "--frame-stats", "3"}, 2},
        {{"--level", "1", "--level", "2"}, 2},
        {{"--width", "12px"}, 2},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        RunResult r = RunGame(c.args, false);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        if (c.exitCode == 2) {
            EXPECT_NE(r.output.find("ashgrove: "), std::string::npos) << "no reason given";
        }
    }
    EXPECT_NE(RunGame({"--help"}, false).output.find("--screenshot"), std::string::npos);
}

}  // namespace
}  // namespace RenderTests
