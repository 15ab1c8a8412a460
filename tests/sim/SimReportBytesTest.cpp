// The runner's report is JSON even when the files it read carry bytes that
// are no UTF-8: such bytes reach log lines, and the report shows them as
// replacement marks instead of aborting.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

namespace {

struct SimOutcome {
    int status = -1;
    std::string out;
};

// Runs the simulator through the shell and collects its standard output. Standard error is dropped
// so that the text holds the report alone. If the pipe can't be opened, the status stays -1 and
// the check for 0 fails.
SimOutcome Sim(const std::string& args) {
    SimOutcome r;
    const std::string cmd = std::string(ASHGROVE_SIM_BIN) + " " + args + " 2>/dev/null";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    r.status = WEXITSTATUS(::pclose(pipe));
    return r;
}

}  // namespace

TEST(SimReportBytes, AStrayByteInAColourMapOrTheSettingsKeepsTheReportWhole) {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("ashgrove-simbytes-" + std::to_string(rd()));
    struct Case {
        const char* name;
        std::string file;  // written as `file`
        std::string text;
        std::string args;
    };
    // The colour map's literal is split after \xff because a hex escape takes every hex digit that
    // follows: joined up, it would read as \xff1, which doesn't fit a char.
    const Case cases[] = {
        {"a colour map", "map.csv", "0-1-0,1-1-1,\xff" "1-0-0", "--map " + (dir / "map.csv").string()},
        {"a settings file that is no JSON", "data/settings.json", "{\"ints\": {\"a\xff\": 1",
         "--data-dir " + (dir / "data").string()},
        {"a settings key", "data/settings.json", "{\"ints\": {\"tutorial\": \"\xfe\"}}",
         "--data-dir " + (dir / "data").string()},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder, so the settings file of one case can't reach the
        // next.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories((dir / c.file).parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the runner starts.
        std::ofstream(dir / c.file, std::ios::binary) << c.text;
        const SimOutcome r = Sim("--level 1 --frames 3 " + c.args);
        EXPECT_EQ(r.status, 0) << c.name;
        const auto j = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << c.name << ": " << r.out.substr(0, 400);
        bool marked = false;
        // EF BF BD is U+FFFD in UTF-8. One log line that holds it is enough.
        for (const auto& line : j["log"]) marked = marked || line["text"].get<std::string>().find("\xEF\xBF\xBD") != std::string::npos;
        EXPECT_TRUE(marked) << c.name << ": the stray byte shows as a replacement mark";
    }
    std::filesystem::remove_all(dir);
}
