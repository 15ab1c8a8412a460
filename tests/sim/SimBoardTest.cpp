/*
 * Runs the headless simulator as a child process and checks the board it reports as JSON, along
 * with its exit status. Each test hands a command line to Sim, asserts the status and only then
 * parses the captured text. TempFile supplies colour maps that exist only for a test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include <nlohmann/json.hpp>

namespace {

struct SimRun {
    // Stays -1 when the pipe cannot be opened, which matches neither status the tests expect.
    int status = -1;
    std::string out;
};

// Runs the real headless binary and collects its standard output.
SimRun Sim(const std::string& args) {
    SimRun r;
    // The error stream is dropped so that the output can be parsed whole as JSON. The shell splits
    // args, so callers quote paths.
    const std::string cmd = std::string(ASHGROVE_SIM_BIN) + " " + args + " 2>/dev/null";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    // The output is read to its end first, since a child facing a full pipe would block while
    // pclose waits for it.
    r.status = WEXITSTATUS(::pclose(pipe));
    return r;
}

std::filesystem::path TempFile(const std::string& name, const std::string& text) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("ashgrove-simtest-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of this statement, so the text is on file before the
    // simulator opens it.
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
}

}  // namespace

TEST(SimBoard, PrintsTheBoardOfTheFirstLevel) {
    SimRun r = Sim("--level 1 --frames 3");
    ASSERT_EQ(r.status, 0);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["scene"], "Gameplay");
    EXPECT_EQ(j["level"], 1);
    EXPECT_EQ(j["frameCount"], 3);
    const auto& board = j["board"];
    EXPECT_TRUE(board["built"].get<bool>());
    EXPECT_EQ(board["rows"], 5);
    EXPECT_EQ(board["columns"], 7);
    EXPECT_EQ(board["startPosition"], nlohmann::json::array({1.0, 0.0, 1.0}));
    EXPECT_FALSE(board["legend"].empty());
    // Every obstacle lies at the obstacle height; walls and holes ring the path.
    ASSERT_FALSE(board["obstacles"].empty());
    for (const auto& o : board["obstacles"]) EXPECT_EQ(o[1], -0.5);
    int ends = 0;
    for (const auto& inst : board["instances"]) ends += inst["name"] == "End(Clone)";
    EXPECT_EQ(ends, 1);
}

TEST(SimBoard, TriesAnotherColourMapUnderALevelsSettings) {
    // Lines are rows, commas part cells and dashes part colour channels. The 0-1-0 cell, second in
    // the first row, gives the start at x 1, z 0; the two equal cells below form the one pair.
    const auto map = TempFile("try.csv", "1-1-1,0-1-0\n1-0.5019608-0.5019608,1-0.5019608-0.5019608");
    SimRun r = Sim("--level 2 --frames 1 --map '" + map.string() + "'");
    ASSERT_EQ(r.status, 0);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["board"]["rows"], 2);
    EXPECT_EQ(j["board"]["startPosition"], nlohmann::json::array({1.0, 0.0, 0.0}));
    ASSERT_EQ(j["board"]["pairs"].size(), 1u);
}

TEST(SimBoard, BadArgumentsAndUnreadableFilesExitTwo) {
    for (const char* args : {"--level", "--level x", "--level 999", "--frames -1", "--seconds abc", "--bogus",
                             "--map /nonexistent/map.csv", "--frame-time 0"}) {
        EXPECT_EQ(Sim(args).status, 2) << args;
    }
    EXPECT_EQ(Sim("--help").status, 0);
}
