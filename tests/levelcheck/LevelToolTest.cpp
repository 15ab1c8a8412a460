// ashgrove-levels solve, hint and the checks that use the solver, on maps
// written for each question.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "game/level/LevelAssets.h"
#include "game/rules/level/LevelBoard.h"
#include "tools/levels/LevelCheckCommand.h"
#include "tools/levels/LevelLint.h"
#include "tools/levels/LevelReplay.h"

namespace {

using Ashgrove::Rules::ColorMapTextFromRows;

struct ToolRun {
    int status = 0;
    std::string out, err;
};

// Runs the command in process. Output and errors are kept apart, so JSON can be parsed from the
// output whatever the error stream holds.
ToolRun Levels(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    ToolRun r;
    r.status = RunLevelCheck(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Registers the content before the lookup on each call, so a test that draws a map needs no set-up
// of its own. The shipped assets must hold a legend named "Default".
const MapGeneratorSettings& Legend() {
    Content::RegisterAll();
    return *LevelAssets::Shipped().FindLegend("Default");
}

// A map file from a text board (first line z = 0), removed with the test.
class MapFile {
public:
    // The process id keeps test processes that run side by side apart, and the counter does the
    // same for several maps within one process. The text is kept as well as the path, because the
    // command takes a file while ReplayRoute is handed the text.
    explicit MapFile(const std::vector<std::string>& rows) : text_(ColorMapTextFromRows(rows, Legend())) {
        static int n = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("ashgrove-levels-test-" + std::to_string(::getpid()) + "-" + std::to_string(n++) + ".csv"))
                    .string();
        // The unnamed stream closes at the end of this statement, so the file is complete before a
        // command opens it.
        std::ofstream(path_) << text_;
    }
    // The object owns the file, so it has to stay in scope for as long as commands are given its
    // path.
    ~MapFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::string path_;
};

// Solves the map with the extra arguments placed last. Status 0 is expected for a map that cannot
// be won too: that answer is in the JSON, not in the exit status. A wrong status does not stop the
// helper, and output that is not JSON makes the parse throw, which also fails the test.
nlohmann::json Solve(const MapFile& map, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"solve", "--map", map.path(), "--json"};
    args.insert(args.end(), extra.begin(), extra.end());
    const ToolRun r = Levels(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

TEST(LevelSolve, ShortOfWaxIsNotSolvableButOneMorePartWould) {
    // Eleven steps to the flag on ten parts.
    const MapFile map({"##############", "#S..........E#", "##############"});
    // An unsolvable map has a null minMoves, while the length of the shortest path is still given
    // apart from the wax, here 11.
    const nlohmann::json j = Solve(map);
    EXPECT_FALSE(j["solvable"].get<bool>());
    EXPECT_TRUE(j["solvableWithOneMorePart"].get<bool>());
    EXPECT_TRUE(j["budgetMatters"].get<bool>());
    EXPECT_EQ(j["minMovesIgnoringWax"], 11);
    EXPECT_TRUE(j["minMoves"].is_null());
    // With --parts the same map is won on the last part.
    const nlohmann::json more = Solve(map, {"--parts", "11"});
    EXPECT_TRUE(more["solvable"].get<bool>());
    EXPECT_EQ(more["partsLeft"], 0);
}

TEST(LevelSolve, KnownMinimumAndItsRouteWinsInTheScene) {
    // Around the wall it is eleven steps on ten parts; the piece makes it.
    const MapFile map({"#########", "#S.....1#", "#######.#", "####E...#", "#########"});
    // Rows count up from z = 0, so U moves down the page as the map is drawn here. The route is
    // six R to the piece at (7, 1), two U to (7, 3) and three L to the flag at (4, 3): 11 steps.
    // Ten parts and the piece's one make 11, which leaves 0.
    const nlohmann::json j = Solve(map);
    ASSERT_TRUE(j["solvable"].get<bool>()) << j.dump();
    EXPECT_EQ(j["minMoves"], 11);
    EXPECT_EQ(j["route"], "RRRRRRUULLL");
    EXPECT_EQ(j["partsLeft"], 0);
    EXPECT_EQ(j["optimalRoutes"], 1);
    EXPECT_FALSE(j["budgetMatters"].get<bool>());
    ASSERT_EQ(j["needed"].size(), 1u);
    EXPECT_EQ(j["needed"][0]["kind"], "piece");
    EXPECT_TRUE(j["needed"][0]["needed"].get<bool>());
    std::vector<char> moves;
    for (char c : j["route"].get<std::string>()) moves.push_back(c);
    Engine::LogCapture quiet;
    // Replaying the solver's route checks its answer by a second way: the win, the number of moves
    // and the parts left must all agree with the JSON.
    const ReplayResult r = ReplayRoute(1, moves, map.text());
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.winningMoves, j["minMoves"].get<int>());
    EXPECT_EQ(r.remainingParts, j["partsLeft"].get<int>());
}

TEST(LevelHint, FollowedInputByInputWinsInTheMinimum) {
    const MapFile map({"#########", "#S.#..E.#", "#.a#.####", "#..A..1.#", "#.....~.#", "#########"});
    const nlohmann::json solved = Solve(map);
    ASSERT_TRUE(solved["solvable"].get<bool>());
    // From a detour down the left side.
    std::string moves = "UU";
    // The distance is taken once, after the detour and before any hint is followed. The loop must
    // then win in exactly that many moves, so a hint that wastes a step makes the counts differ.
    const nlohmann::json first = nlohmann::json::parse(Levels({"hint", "--map", map.path(), "--moves", moves}).out);
    const int fromHere = first["movesToWin"].get<int>();
    int played = 0;
    // The cap ends the loop if the hints never lead to the flag.
    while (played < 40) {
        // Each round passes the whole history from the start, since no position is kept between
        // two runs of the command.
        const ToolRun r = Levels({"hint", "--map", map.path(), "--moves", moves});
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json h = nlohmann::json::parse(r.out);
        // The win is tested before the next move, so a missing hint counts as a failure only while
        // the level is still in play.
        if (h["won"].get<bool>()) break;
        ASSERT_FALSE(h["next"].is_null()) << r.out;
        moves += " " + h["next"].get<std::string>();
        ++played;
    }
    EXPECT_EQ(played, fromHere);
    std::vector<char> all;
    // The command accepts spaces between moves; the replay is given the bare letters.
    for (char c : moves)
        if (c != ' ') all.push_back(c);
    Engine::LogCapture quiet;
    EXPECT_TRUE(ReplayRoute(1, all, map.text()).won);
}

TEST(LevelHint, AfterALossSaysHowManyUndosBack) {
    // Ten parts spent walking away from the flag: one step back, and every
    // step after it toward the flag is an undo that gives a part back.
    const MapFile map({"###############", "#...........S.E#", "###############"});
    // Undoing the last L leaves one part in hand. Nine steps back to the start return nine more,
    // and the flag is two steps beyond it, so a single undo is enough.
    const ToolRun r = Levels({"hint", "--map", map.path(), "--moves", "LLLLLLLLLL"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json h = nlohmann::json::parse(r.out);
    EXPECT_TRUE(h["lost"].get<bool>());
    EXPECT_TRUE(h["next"].is_null());
    EXPECT_EQ(h["undos"], 1);
    // A level that cannot be won has no winnable position to go back to.
    const MapFile closed({"######", "#S.#E#", "######"});
    // Null undos means that no number of them helps, which a count of 0 would not say.
    const nlohmann::json none = nlohmann::json::parse(Levels({"hint", "--map", closed.path(), "--moves", "R"}).out);
    EXPECT_TRUE(none["next"].is_null());
    EXPECT_TRUE(none["undos"].is_null());
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(LevelCheckWarnings, BrokenMapsAreToldWhatIsWrong) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* warning;
    };
    // Positions are (x, z) from zero, with the first row at z = 0. In the first map, stepping
    // right onto the pad at x = 2 leads to its partner at x = 4 and out at x = 5, which is wall;
    // in the second, x = 5 is a door. In the third, the only key is spent on the door at x = 3, so
    // the one at x = 5 stays shut.
    const Case cases[] = {
        {"pad into a wall", {"#########", "#Sp#p#E.#", "#.#####.#", "#.......#", "#########"},
         "lands the child inside the wall at (5, 1)"},
        {"pad into a door", {"#########", "#Sp#pA.E#", "#a#######", "#########"}, "inside the door at (5, 1)"},
        {"two doors of one colour", {"#########", "#SaA.A.E#", "#########"}, "door (5, 1) can never open"},
        {"unneeded piece", {"#######", "#S.E.1#", "#######"}, "the wax piece of 1 at (5, 1) is not needed"},
        {"unneeded key", {"#######", "#SaE.A#", "#######"}, "the key at (2, 1) is not needed"},
        {"unneeded pads", {"#######", "#S.E.p#", "#p....#", "#######"}, "the pads at (5, 1) and (1, 2) are not needed"},
    };
    for (const Case& c : cases) {
        const MapFile map(c.rows);
        // The single R only gives the command a route to judge. No flag lies next to a start, so
        // the route itself is not the point: the warning text is looked for and the status is left
        // alone.
        const ToolRun r = Levels({"check", "1", "--map", map.path(), "--moves", "R"});
        EXPECT_TRUE(Has(r.out, c.warning)) << c.name << ":\n" << r.out << r.err;
    }
}

TEST(LevelCheckWarnings, SolveCarriesTheLintToo) {
    const MapFile map({"#########", "#Sp#p#E.#", "#.#####.#", "#.......#", "#########"});
    // Solve expects status 0 here too, so a lint finding is reported in the JSON without making
    // the command fail.
    const nlohmann::json j = Solve(map);
    bool found = false;
    for (const auto& line : j["lint"]) found = found || Has(line.get<std::string>(), "inside the wall at (5, 1)");
    EXPECT_TRUE(found) << j["lint"].dump();
}

TEST(LevelCheckWarnings, RaggedLinesAreReported) {
    const std::string path = (std::filesystem::temp_directory_path() / "ashgrove-levels-ragged.csv").string();
    // The extra cell joins the last line because the map text ends without a line break. That line
    // then holds 6 cells against 5 in the first, and the message counts lines from zero. A broken
    // map exits 1, unlike bad arguments, which exit 2.
    std::ofstream(path) << ColorMapTextFromRows({"#####", "#S.E#", "#####"}, Legend()) << ",1-1-1";
    const ToolRun r = Levels({"check", "1", "--map", path});
    std::filesystem::remove(path);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.out, "lines of unequal length: line 2 holds 6 cells, line 0 holds 5")) << r.out;
}

TEST(LevelCheckWarnings, ALoopingChainIsFound) {
    LevelAssets assets;
    // The chain runs 1, 2, 3 and back to 2. Level 1 is outside the loop, so watching only for a
    // return to the first level would not find it.
    assets.LoadFromText(R"({"levels": [{"number": 1, "nextLevel": 2}, {"number": 2, "nextLevel": 3},
                                       {"number": 3, "nextLevel": 2}]})",
                        {});
    const auto loop = LintLevelChain(assets);
    ASSERT_TRUE(loop);
    EXPECT_TRUE(Has(*loop, "comes back to level 2")) << *loop;
    LevelAssets straight;
    straight.LoadFromText(R"({"levels": [{"number": 1, "nextLevel": 2}, {"number": 2}]})", {});
    EXPECT_FALSE(LintLevelChain(straight));
}

TEST(LevelCheckRoutes, PartsAreCountedAtTheFlagAndInputsAfterTheWinAreNot) {
    // A corridor (tests/common/maps/classic-5.csv) whose shortest route
    // reaches the flag on its last part.
    const std::string maps = ASHGROVE_TEST_MAPS;
    ToolRun r = Levels({"check", "5", "--map", maps + "/classic-5.csv", "--moves", "RRRRRRRRRR"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(Has(r.out, "the recorded route \"RRRRRRRRRR\" wins in 10 inputs with 0 of 10 parts left")) << r.out;
    // Seven R reach the flag, and the L and U after it are reported as surplus without changing
    // the status.
    r = Levels({"check", "4", "--map", maps + "/classic-4.csv", "--moves", "RRRRRRR L U"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(Has(r.out, "wins in 7 inputs")) << r.out;
    EXPECT_TRUE(Has(r.out, "goes on for 2 inputs after the win")) << r.out;
    // Ten R and a U undone by D make 12 inputs. The part spent on U comes back with D, so the ten
    // parts still cover the corridor.
    r = Levels({"check", "5", "--map", maps + "/classic-5.csv", "--moves", "RR R RR U D R R RRR"});
    EXPECT_TRUE(Has(r.out, "the recorded route takes 12 inputs, the minimum is 10")) << r.out;
}

TEST(LevelCheckRoutes, EveryRecordedRouteIsAShortestOne) {
    const ToolRun r = Levels({"check"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The status cannot stand in for these searches: a route with inputs after the win still exits
    // 0, so the remarks themselves must be absent.
    EXPECT_FALSE(Has(r.out, "the recorded route takes")) << r.out;
    EXPECT_FALSE(Has(r.out, "after the win")) << r.out;
    EXPECT_FALSE(Has(r.out, "disagree")) << r.out;
}

TEST(LevelTool, BadArgumentsExitTwoAndHelpExplains) {
    // Among these are a solve with no map or level, a number that parses but names no level, a
    // budget of zero parts, a hint without moves, and a letter that is no move.
    const std::vector<std::vector<std::string>> bad{
        {"solve"},
        {"solve", "--level", "1", "--map", "Assets/none.csv"},
        {"solve", "--level", "x"},
        {"solve", "--level", "424242"},
        {"solve", "--level", "1", "--parts", "0"},
        {"hint", "--level", "1"},
        {"hint", "--level", "1", "--moves", "R Q"},
        {"check", "x"},
        {"check", "424242"},
        {"frob"},
    };
    for (const auto& args : bad) EXPECT_EQ(Levels(args).status, 2) << ::testing::PrintToString(args);
    const ToolRun help = Levels({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"check", "solve", "hint", "--json", "--moves", "--parts"})
        EXPECT_TRUE(Has(help.out, word)) << word;
    // Help is answered before the arguments are judged: the same command without --help exits 2
    // for want of a level.
    EXPECT_EQ(Levels({"solve", "--help"}).status, 0);
}

}  // namespace
