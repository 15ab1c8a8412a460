// What the headless runner tells a level author about keys, doors, the win
// and the loss.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace {

nlohmann::json Sim(const std::string& args) {
    const std::string cmd = std::string(ASHGROVE_SIM_BIN) + " " + args + " 2>/dev/null";
    std::string out;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return nullptr;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    if (WEXITSTATUS(::pclose(pipe)) != 0) return nullptr;
    return nlohmann::json::parse(out, nullptr, false);
}

}  // namespace

// A board of keys, pads and a door (tests/common/maps/classic-3.csv).
TEST(SimElements, TheThirdLevelsRouteCarriesTheKeyThroughTheDoorToTheFlag) {
    const auto j = Sim("--level 3 --map " ASHGROVE_TEST_MAPS "/classic-3.csv --moves \"RR UU DD RR R UU DD RR UUUU\"");
    ASSERT_TRUE(j.is_object());
    const auto& moves = j["moves"];
    ASSERT_EQ(moves.size(), 19u);
    EXPECT_EQ(moves[2]["keysHeld"], 0) << "before the key's tile";
    EXPECT_EQ(moves[3]["keysHeld"], 1) << "picked up";
    EXPECT_EQ(moves[5]["keysHeld"], 1) << "undoing keeps it";
    EXPECT_EQ(moves[7]["position"], nlohmann::json::array({8.0, 0.0, 5.0})) << "out of the far pad";
    EXPECT_EQ(moves[16]["doorsOpen"], 1);
    EXPECT_EQ(moves[16]["keysHeld"], 0);
    // No step is refused or left unfinished: the door is open before the
    // avatar reaches it.
    for (const auto& m : moves) EXPECT_TRUE(m["result"] == "moved" || m["result"] == "undone") << m["result"];
    EXPECT_TRUE(moves[18]["won"].get<bool>());

    const auto& e = j["elements"];
    ASSERT_EQ(e["keys"].size(), 1u);
    EXPECT_EQ(e["keys"][0]["state"], "inLock");
    ASSERT_EQ(e["doors"].size(), 1u);
    EXPECT_TRUE(e["doors"][0]["opened"].get<bool>());
    EXPECT_TRUE(e["won"].get<bool>());
    EXPECT_GE(e["stars"].get<int>(), 1);
    EXPECT_FALSE(e["gameOver"].get<bool>());
}

TEST(SimElements, ALostRouteShowsTheGameOver) {
    // Straight for the flag without the wax: the child melts on the way.
    const auto j = Sim("--level 1 --map " ASHGROVE_TEST_MAPS "/classic-1.csv --moves \"RRRR UU LLLL U\"");
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(j["elements"]["gameOver"].get<bool>());
    EXPECT_FALSE(j["elements"]["won"].get<bool>());
    EXPECT_EQ(j["elements"]["stars"], 0);
}
