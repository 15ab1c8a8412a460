// The real runner over a copy of the assets whose level records a hostile
// author wrote: it never aborts or crashes, and plays what it can.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    bool signalled = false;
    std::string out;
};

Outcome SimWithAssets(const fs::path& assets, const std::string& args) {
    Outcome r;
    const std::string cmd =
        "ASHGROVE_ASSETS_DIR='" + assets.string() + "' " + std::string(ASHGROVE_SIM_BIN) + " " + args + " 2>/dev/null";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int raw = ::pclose(pipe);
    // The shell reports a child killed by a signal as 128 + the signal.
    r.status = WEXITSTATUS(raw);
    r.signalled = WIFSIGNALED(raw) || r.status > 128;
    return r;
}

}  // namespace

TEST(SimHostileRecords, BrokenLevelRecordsNeverAbortTheRunner) {
    std::random_device rd;
    const fs::path assets = fs::temp_directory_path() / ("ashgrove-hostile-assets-" + std::to_string(rd()));
    fs::copy(ASHGROVE_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    // Level 2 as the shipped records build it.
    const Outcome shipped = SimWithAssets(ASHGROVE_SOURCE_ASSETS, "--level 2 --frames 3");
    ASSERT_EQ(shipped.status, 0);
    const auto expected = nlohmann::json::parse(shipped.out)["board"];
    struct Case {
        const char* name;
        const char* levels;
        int status;  // the runner's exit status
    };
    const Case cases[] = {
        {"a next level that is a word", R"({"levels":[{"number":1,"nextLevel":"two"},{"number":2,"nextLevel":3},{"number":3}]})", 0},
        {"a list instead of an object", "[]", 2},
        {"a level number of 1e300", R"({"levels":[{"number":1e300},{"number":2}]})", 0},
    };
    for (const Case& c : cases) {
        std::ofstream(assets / "Data" / "levels.json", std::ios::trunc) << c.levels;
        const Outcome r = SimWithAssets(assets, "--level 2 --frames 3");
        EXPECT_FALSE(r.signalled) << c.name << ": exit " << r.status;
        EXPECT_EQ(r.status, c.status) << c.name;
        if (c.status != 0) continue;
        const auto j = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << c.name;
        // Level 2 builds its own map, not the one of the record after it.
        EXPECT_EQ(j["board"]["rows"], expected["rows"]) << c.name;
        EXPECT_EQ(j["board"]["columns"], expected["columns"]) << c.name;
        EXPECT_EQ(j["board"]["startPosition"], expected["startPosition"]) << c.name;
    }
    fs::remove_all(assets);
}
