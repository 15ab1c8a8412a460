// Where the kept interface layer is laid over the window: every tile that
// something was drawn into is covered by exactly one rectangle (a pixel
// blended twice would come out darker), nothing else is, and no rectangle
// reaches past the window's edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UiLayerTiles.h"

namespace RenderTests {
namespace {

using Platform::UiLayerTiles;

struct Box {
    float x0, y0, x1, y1;
};

struct Case {
    const char* name;
    int width, height;
    std::vector<Box> marks;
    std::vector<Box> expectCovered;  // pixel rectangles that must be covered
    std::vector<Box> expectBare;     // pixel rectangles that must not be
};

// How many spans cover pixel (x, y).
int CoverCount(const std::vector<UiLayerTiles::Span>& spans, int x, int y) {
    int n = 0;
    for (const auto& s : spans) n += x >= s.x0 && x < s.x1 && y >= s.y0 && y < s.y1;
    return n;
}

class UiLayerTilesCases : public testing::TestWithParam<Case> {};

TEST_P(UiLayerTilesCases, CoversWhatWasDrawnOnceAndNothingElse) {
    const Case& c = GetParam();
    UiLayerTiles tiles;
    tiles.Reset(c.width, c.height);
    for (const Box& b : c.marks) tiles.Mark(b.x0, b.y0, b.x1, b.y1);
    const auto spans = tiles.Spans();
    for (const auto& s : spans) {
        EXPECT_GE(s.x0, 0);
        EXPECT_GE(s.y0, 0);
        EXPECT_LE(s.x1, c.width);
        EXPECT_LE(s.y1, c.height);
        EXPECT_LT(s.x0, s.x1);
        EXPECT_LT(s.y0, s.y1);
    }
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) ASSERT_LE(CoverCount(spans, x, y), 1) << x << "," << y;
    for (const Box& b : c.expectCovered)
        for (int y = int(b.y0); y < int(b.y1); ++y)
            for (int x = int(b.x0); x < int(b.x1); ++x) ASSERT_EQ(CoverCount(spans, x, y), 1) << x << "," << y;
    for (const Box& b : c.expectBare)
        for (int y = int(b.y0); y < int(b.y1); ++y)
            for (int x = int(b.x0); x < int(b.x1); ++x) ASSERT_EQ(CoverCount(spans, x, y), 0) << x << "," << y;
    EXPECT_EQ(tiles.empty(), c.marks.empty() || spans.empty());
}

constexpr int T = UiLayerTiles::kTile;

INSTANTIATE_TEST_SUITE_P(
    Marks, UiLayerTilesCases,
    testing::Values(
        Case{"Nothing", 100, 60, {}, {}, {{0, 0, 100, 60}}},
        Case{"OneLabelInsideATile", 100, 60, {{3, 3, 9, 9}}, {{0, 0, T, T}}, {{T, 0, 100, 60}, {0, T, T, 60}}},
        // Two overlapping panels: their shared tiles are laid once.
        Case{"OverlappingPanels",
             200,
             120,
             {{10, 10, 90, 70}, {50, 40, 150, 100}},
             {{10, 10, 90, 70}, {50, 40, 150, 100}},
             {{160, 0, 200, 120}, {0, 112, 200, 120}}},
        // A shape anti-aliased past the window's edge is cut to the window.
        Case{"PastTheEdges", 50, 40, {{-5, -5, 60, 45}}, {{0, 0, 50, 40}}, {}},
        // An L of tiles: the rows do not share their columns.
        Case{"LShape", 96, 96, {{0, 0, 96, 16}, {0, 16, 16, 96}}, {{0, 0, 96, 16}, {0, 16, 16, 96}},
             {{16, 16, 96, 96}}},
        Case{"EmptyOrInvertedBoxes", 64, 64, {{20, 20, 20, 40}, {30, 30, 10, 10}}, {}, {{0, 0, 64, 64}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(UiLayerTiles, ResetForgetsEarlierMarks) {
    UiLayerTiles tiles;
    tiles.Reset(64, 64);
    tiles.Mark(0, 0, 64, 64);
    ASSERT_FALSE(tiles.empty());
    tiles.Reset(64, 64);
    EXPECT_TRUE(tiles.empty());
    EXPECT_TRUE(tiles.Spans().empty());
}

}  // namespace
}  // namespace RenderTests
