// The runner's report is JSON even when the files it read carry bytes that
// are no UTF-8: such bytes reach log lines, and the report shows them as
// replacement marks instead of aborting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "common/SimRun.h"

using SimRun::Sim;

TEST(SimReportBytes, AStrayByteInAColourMapOrTheSettingsKeepsTheReportWhole) {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("ashgrove-simbytes-" + std::to_string(rd()));
    struct Case {
        const char* name;
        std::string file;  // written as `file`
        std::string text;
        std::string args;
    };
    const Case cases[] = {
        {"a colour map", "map.csv", "0-1-0,1-1-1,\xff" "1-0-0", "--map " + (dir / "map.csv").string()},
        {"a settings file that is no JSON", "data/settings.json", "{\"ints\": {\"a\xff\": 1",
         "--data-dir " + (dir / "data").string()},
        {"a settings key", "data/settings.json", "{\"ints\": {\"tutorial\": \"\xfe\"}}",
         "--data-dir " + (dir / "data").string()},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories((dir / c.file).parent_path());
        std::ofstream(dir / c.file, std::ios::binary) << c.text;
        const SimRun::Outcome r = Sim("--level 1 --frames 3 " + c.args);
        EXPECT_EQ(r.status, 0) << c.name;
        const auto j = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << c.name << ": " << r.out.substr(0, 400);
        bool marked = false;
        for (const auto& line : j["log"]) marked = marked || line["text"].get<std::string>().find("\xEF\xBF\xBD") != std::string::npos;
        EXPECT_TRUE(marked) << c.name << ": the stray byte shows as a replacement mark";
    }
    std::filesystem::remove_all(dir);
}
