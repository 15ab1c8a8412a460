// What the colour-map reader does with maps written by other editors.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/level/ColorMap.h"

namespace {

// Counts the log texts that hold the part, not its occurrences: a text that holds it twice still
// adds one.
size_t Mentions(const Engine::LogCapture& log, const std::string& part) {
    size_t n = 0;
    for (const std::string& t : log.Texts()) n += t.find(part) != std::string::npos;
    return n;
}

TEST(ColorMapReader, ByteOrderMarkIsNotPartOfTheFirstCell) {
    Engine::LogCapture log;
    const ColorMapData plain = ParseColorMap("1-0-0,0-1-0\n0-0-1,1-1-1");
    // The literal is split after the mark because a hex escape takes every hex digit that follows:
    // written in one piece, the "1" would become part of \xBF.
    const ColorMapData marked = ParseColorMap("\xEF\xBB\xBF" "1-0-0,0-1-0\n0-0-1,1-1-1");
    // Stops the test here on a wrong count, since the loop below indexes both lists by the size of
    // plain.
    ASSERT_EQ(marked.colors.size(), 4u);
    EXPECT_EQ(marked.rows, plain.rows);
    EXPECT_EQ(marked.columns, plain.columns);
    for (size_t i = 0; i < plain.colors.size(); ++i) EXPECT_TRUE(Engine::NearlyEqual(marked.colors[i], plain.colors[i]));
    EXPECT_TRUE(log.Texts().empty()) << ::testing::PrintToString(log.Texts());
}

TEST(ColorMapReader, AMarkAnywhereElseStillSpoilsItsCell) {
    Engine::LogCapture log;
    const ColorMapData map = ParseColorMap("1-0-0,\xEF\xBB\xBF" "0-1-0");
    EXPECT_EQ(map.colors.size(), 1u);
    EXPECT_TRUE(log.Contains("line0"));
}

TEST(ColorMapReader, LinesOfUnequalLengthAreReadWithAWarning) {
    struct Case {
        const char* text;
        int columns;
        std::vector<int> lineCells;
        bool warned;
    };
    const Case cases[] = {
        {"1-1-1,1-1-1,1-1-1\n1-1-1,1-1-1\n1-1-1,1-1-1,1-1-1", 3, {3, 2, 3}, true},
        {"1-1-1,1-1-1\n1-1-1,1-1-1,1-1-1", 3, {2, 3}, true},
        {"1-1-1,1-1-1\n1-1-1,1-1-1\n", 2, {2, 2}, false},
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        const ColorMapData map = ParseColorMap(c.text);
        EXPECT_EQ(map.columns, c.columns) << c.text;
        EXPECT_EQ(map.lineCells, c.lineCells) << c.text;
        EXPECT_EQ(Mentions(log, "Colour map lines have unequal length") == 1, c.warned) << c.text;
    }
    Engine::LogCapture log;
    ParseColorMap("1-1-1,1-1-1,1-1-1\n1-1-1,1-1-1\n1-1-1,1-1-1,1-1-1");
    EXPECT_EQ(Mentions(log, "line 1 holds 2 cells, line 0 holds 3"), 1u);
}

}  // namespace
