// The runner's command line and scripts: every fault is refused with its
// reason and exit status 2 before anything runs, and every run ends.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::string out;  // standard output and error together
};

ToolRun Shell(const std::string& cmd) {
    ToolRun r;
    FILE* pipe = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    r.status = WEXITSTATUS(::pclose(pipe));
    return r;
}

ToolRun Sim(const std::string& args) { return Shell(std::string(ASHGROVE_SIM_BIN) + " " + args); }

class SimArguments : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("ashgrove-simargs-" + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string File(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return "'" + (dir / name).string() + "'";
    }
    std::string Folder() const { return "'" + dir.string() + "'"; }

    fs::path dir;
};

TEST_F(SimArguments, EachBadArgumentIsRefusedWithItsReason) {
    struct Case {
        std::string args;
        std::string reason;  // a piece of the message
    };
    const Case cases[] = {
        {"--bogus", "--bogus"},
        {"--level", "--level"},
        {"--level x", "not \"x\""},
        {"--level 999", "no level 999"},
        {"--frames -1", "--frames"},
        {"--seconds abc", "not \"abc\""},
        {"--seconds 1e300", "not \"1e300\""},
        {"--seconds nan", "not \"nan\""},
        {"--seconds 1 --frames 2", "excludes"},
        {"--frame-time 0", "--frame-time"},
        {"--frame-time 1e-300", "not \"1e-300\""},
        {"--frame-time 2", "not \"2\""},
        {"--seed -1", "--seed"},
        {"--data-dir ''", "--data-dir: needs a folder"},
        {"--map /nonexistent/map.csv", "no file"},
        {"--map " + Folder(), "is a folder, not a file"},
        {"--map " + File("empty.csv", ""), "is empty"},
        {"--map " + File("blank.csv", " \n\n"), "is empty"},
        {"--script " + Folder(), "is a folder, not a file"},
        {"--script /nonexistent/script.txt", "no file"},
        {"--moves \"R X\"", "--moves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun r = Sim(c.args);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_EQ(r.out.rfind("ashgrove-sim: ", 0), 0u) << r.out;
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find('{'), std::string::npos) << "nothing ran";
    }
}

TEST_F(SimArguments, ScriptTimesThatNeverComeDueAreRefused) {
    for (const char* time : {"nan", "inf", "-inf", "1e300", "86401", "-1", "0x10", "1s"}) {
        SCOPED_TRACE(time);
        ToolRun r = Sim("--script " + File("t.txt", std::string("0 key down d\n") + time + " key up d\n"));
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find("script line 2"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(std::string("not \"") + time + "\""), std::string::npos) << r.out;
    }
}

// The script pauses the game at once; its later events and the second that
// follows count real time, so the run ends on time with the game time held.
TEST_F(SimArguments, AScriptThatPausesTheGameStillEndsOnTime) {
    const std::string script = File("pause.txt",
                                    "0.2 key down escape\n"
                                    "0.3 key up escape\n"
                                    "2.0 key down d\n"
                                    "2.1 key up d\n");
    ToolRun r = Sim("--level 1 --frame-time 0.02 --seconds 1 --script " + script);
    ASSERT_EQ(r.status, 0) << r.out;
    const auto j = nlohmann::json::parse(r.out.substr(r.out.find('{')));
    EXPECT_EQ(j["menus"]["timeScale"], 0.0) << "the game is paused";
    EXPECT_LT(j["gameTime"].get<double>(), 0.5) << "game time stood still";
    // The scene's first frame, the script's 2.1 s and the 1 s after it, give
    // or take a frame at either end.
    const long frames = j["frameCount"].get<long>();
    EXPECT_GE(frames, 105 + 50);
    EXPECT_LE(frames, 2 + 106 + 50);
}

TEST(ToolHelp, EveryToolAnswersHelp) {
    const std::string apps = std::string(ASHGROVE_BINARY_DIR) + "/apps/";
    const std::string tools[] = {ASHGROVE_SIM_BIN, ASHGROVE_MAPCONV_BIN, apps + "ashgrove/ashgrove",
                                 apps + "ashgrove-uidemo/ashgrove-uidemo"};
    for (const std::string& tool : tools) {
        SCOPED_TRACE(tool);
        // The game and the demo are built with the whole tree, not with this
        // test program alone.
        if (!fs::exists(tool)) GTEST_SKIP() << tool << " is not built";
        ToolRun r = Shell(std::string(tool) + " --help");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("Usage:"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("--help"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Exit status"), std::string::npos) << r.out;
        // And a stray argument is refused the same way by each.
        ToolRun bad = Shell(tool + " --no-such-option");
        EXPECT_EQ(bad.status, 2) << bad.out;
        EXPECT_NE(bad.out.find("--no-such-option"), std::string::npos) << bad.out;
        EXPECT_NE(bad.out.find("--help"), std::string::npos) << bad.out;
    }
}

}  // namespace
