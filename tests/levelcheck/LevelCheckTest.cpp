/*
 * Runs the level lint on small drawn maps and the level check command on the shipped levels. A
 * lint test draws its map as rows of letters, which become the comma-separated text that
 * ParseColorMap reads; LintLevelMap then judges it against the shipped default legend, and the
 * test searches the errors for a phrase. The command tests call RunLevelCheck in process and go by
 * its exit status and the text it leaves in string streams.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "game/level/LevelAssets.h"
#include "tools/levels/LevelCheckCommand.h"
#include "tools/levels/LevelLint.h"
#include "tools/mapconv/LevelSketch.h"

namespace {

// Sketch rows (the shipped legend's letters) are drawn top first, as the
// picture looks; the map's first line is the bottom row.
std::string Map(const std::vector<std::string>& rowsTopFirst) {
    std::string text;
    // The test runs before the decrement, so the body sees size - 1 down to 0 and the unsigned
    // index never wraps inside it; an empty list gives an empty text.
    for (size_t i = rowsTopFirst.size(); i-- > 0;) {
        for (size_t x = 0; x < rowsTopFirst[i].size(); ++x)
            text += (x ? "," : "") + SketchCell(rowsTopFirst[i][x]).value_or("1-1-1");
        if (i) text += "\n";
    }
    return text;
}

class Lint : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so Errors can dereference the legend
    // unchecked.
    void SetUp() override {
        legend = LevelAssets::Shipped().FindLegend("Default");
        ASSERT_NE(legend, nullptr);
    }
    std::vector<std::string> Errors(const std::vector<std::string>& rows) {
        return LintLevelMap(ParseColorMap(Map(rows)), *legend).errors;
    }
    const MapGeneratorSettings* legend = nullptr;
};

// One matching entry is enough: a map may raise further errors without failing its case.
bool Mentions(const std::vector<std::string>& errors, const std::string& what) {
    for (const auto& e : errors)
        if (e.find(what) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(Lint, AClosedLevelWithPairsKeysAndAReachableEndIsClean) {
    EXPECT_TRUE(Errors({"#######",
                        "#S.kDE#",
                        "#T#####",
                        "# #..T#",
                        "#######"})
                    .empty());
}

TEST_F(Lint, FindsWhatAPlayerWouldRunInto) {
    struct Case {
        std::vector<std::string> rows;
        const char* error;
    };
    // Positions are (column, row from the bottom), both from zero: in "#S.E." the open tile at
    // column 4 is the one on the edge. Pads are counted by colour, so a complete T pair does not
    // hide the single V.
    const Case cases[] = {
        {{"#####", "#..E#", "#####"}, "no start tile"},
        {{"#####", "#S..#", "#####"}, "no end flag"},
        {{"#####", "#S.E.", "#####"}, "walkable tile (4, 1) lies on the edge"},
        {{"#####", "#S#E#", "#####"}, "no end flag can be reached"},
        {{"######", "#SS.E#", "######"}, "2 start tiles"},
        {{"######", "#ST.E#", "######"}, "has 1 pads, not 2"},
        {{"#######", "#STVTE#", "#######"}, "RGBA(0.502, 0.000, 1.000, 1.000) has 1 pads"},
        {{"######", "#S.kE#", "######"}, "key A has no door"},
        {{"######", "#S.DE#", "######"}, "door A has no key"},
    };
    for (const Case& c : cases) {
        const auto errors = Errors(c.rows);
        EXPECT_TRUE(Mentions(errors, c.error)) << c.error << "\ngot: " << ::testing::PrintToString(errors);
    }
}

// The wall at column 3 cuts the start off from the end, so the search for a reachable end has to
// pass from pad to pad.
TEST_F(Lint, ATeleporterPairJoinsTwoSeparateRooms) {
    EXPECT_TRUE(Errors({"#######", "#ST#TE#", "#######"}).empty());
}

TEST_F(Lint, ShortLinesAreReportedNotRead) {
    const auto r = LintLevelMap(ParseColorMap("1-1-1,1-1-1\n1-1-1"), *legend);
    EXPECT_TRUE(Mentions(r.errors, "lines of unequal length"));
}

TEST(LevelCheck, EveryShippedLevelPassesAndIsWonByItsRoute) {
    std::ostringstream out, err;
    const int status = RunLevelCheck({}, out, err);
    EXPECT_EQ(status, 0) << out.str() << err.str();
    for (const LevelSettings* level : LevelAssets::Shipped().Levels())
        EXPECT_NE(out.str().find("level " + level->MapName() + ": ok"), std::string::npos) << out.str();
}

TEST(LevelCheck, ARouteThatRunsOutOfWaxFailsAndBadArgumentsExitTwo) {
    std::ostringstream out, err;
    // Level 1 without fetching its wax: eleven steps on ten parts.
    EXPECT_EQ(RunLevelCheck({"--level", "1", "--moves", "RRRR U LLLL U RRRR"}, out, err), 1) << out.str();
    EXPECT_NE(out.str().find("does not win"), std::string::npos) << out.str();
    // The first element spells out its type because the loop's list deduces its element type from
    // it; the bare braces cannot supply one.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--level"}, {"--level", "x"}, {"--level", "424242"}, {"--map", "m.csv"},
          {"--level", "1", "--map", "/nonexistent.csv"}, {"--frob"}}) {
        std::ostringstream o, e;
        EXPECT_EQ(RunLevelCheck(bad, o, e), 2) << ::testing::PrintToString(bad);
    }
}
