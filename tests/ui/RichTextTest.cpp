/*
 * Runs a table of tagged strings through ParseRichText and compares text, bold flag and colour run
 * by run, then checks StripRichText once by itself. Each row becomes a test of its own. Every row
 * parses with the same half-transparent base colour and bold off, so whatever differs from those
 * in an expected run was set by a tag.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/RichText.h"

using namespace Engine;

namespace {

struct RichCase {
    const char* name;
    const char* text;
    std::vector<TextRun> expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const RichCase& c, std::ostream* os) { *os << c.name; }

const Color kBase{0.2f, 0.3f, 0.4f, 0.5f};
// Red at the base alpha: a tag that gives no alpha keeps the label's 0.5.
const Color kRedFaded{1.f, 0.f, 0.f, 0.5f};

class RichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichText, SplitsIntoStyledRuns) {
    auto runs = ParseRichText(GetParam().text, kBase, false);
    const auto& want = GetParam().expected;
    // Stops the test on a count mismatch, so the loop below can't index past the end of want.
    ASSERT_EQ(runs.size(), want.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, want[i].text) << i;
        EXPECT_EQ(runs[i].bold, want[i].bold) << i;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(runs[i].color[k], want[i].color[k], 1e-3f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tags, RichText,
    ::testing::Values(
        RichCase{"Plain", "+3", {{"+3", kBase, false}}},
        RichCase{"Bold", "<b>Hi</b> there", {{"Hi", kBase, true}, {" there", kBase, false}}},
        // The label's alpha still fades a coloured part.
        RichCase{"Colour", "x<color=#FF0000>red</color>y", {{"x", kBase, false}, {"red", kRedFaded, false}, {"y", kBase, false}}},
        RichCase{"ColourWithAlpha", "<color=#00FF0080>g</color>", {{"g", {0.f, 1.f, 0.f, 0.251f}, false}}},
        RichCase{"NamedColour", "<color=red>r</color>", {{"r", kRedFaded, false}}},
        RichCase{"Nested", "<b>a<color=#FF0000>b</color></b>", {{"a", kBase, true}, {"b", kRedFaded, true}}},
        RichCase{"UnclosedStylesTheRest", "<b>bold", {{"bold", kBase, true}}},
        RichCase{"UnknownTagsStay", "<i>x</i>", {{"<i>x</i>", kBase, false}}},
        RichCase{"BadColourStays", "<color=#GG0000>x", {{"<color=#GG0000>x", kBase, false}}},
        RichCase{"LoneBracketStays", "a < b > c", {{"a < b > c", kBase, false}}},
        RichCase{"StrayClosersAreHarmless", "</b></color>z", {{"z", kBase, false}}},
        RichCase{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<RichCase>& i) { return std::string(i.param.name); });

TEST(RichTextStrip, LeavesTheReadableText) {
    EXPECT_EQ(StripRichText("<b>Level</b> <color=#FFD700>3</color>"), "Level 3");
}

}  // namespace
