/*
 * Checks the screen rectangles that result from anchors, pivot, position, size and canvas scale. A
 * table of cases runs through one parameterised test, and single tests cover nesting, screen
 * resizing, the offset and size setters, and bad scaler settings. Expected rectangles are in
 * screen pixels with y growing upwards, while positions and sizes are in canvas units that the
 * scale multiplies.
 */
#include <cmath>
#include <ostream>

#include "UiFixture.h"

using namespace Engine;

namespace {

struct LayoutCase {
    const char* name;
    Vector2 screen;
    CanvasScaler::ScaleMode mode;
    // Used with ConstantPixelSize, while match belongs to ScaleWithScreenSize, where 0 follows the
    // width and 1 the height.
    float constantFactor;
    float match;
    // The size is added to the span between the anchors, so a stretched item with insets has a
    // negative one.
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    UiRectF expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LayoutTable : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, ScreenRectFollowsAnchorsPivotAndScaler) {
    const LayoutCase& c = GetParam();
    UiScreen::SetSize(c.screen.x, c.screen.y);
    auto& canvas = MakeCanvas("Canvas");
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = c.mode;
    scaler.scaleFactor = c.constantFactor;
    scaler.referenceResolution = {800.f, 600.f};
    scaler.matchWidthOrHeight = c.match;
    auto& go = MakeRect("Item", canvas, c.pos, c.size, c.anchorMin, c.anchorMax);
    go.GetComponent<RectTransform>()->pivot = c.pivot;
    ExpectRect(go.GetComponent<RectTransform>()->ScreenRect(), c.expected.min.x, c.expected.min.y, c.expected.max.x,
               c.expected.max.y);
}

constexpr auto kConst = CanvasScaler::ScaleMode::ConstantPixelSize;
constexpr auto kScreen = CanvasScaler::ScaleMode::ScaleWithScreenSize;
const float kBlend = std::sqrt(2.4f * 1.8f);  // halfway between width and height in log space

// In TopRightFollowsWidth the scale is 1920 / 800 = 2.4, so the inset of 10 becomes 24 and 100 by
// 40 becomes 240 by 96; with match at 1 the scale is 1080 / 600 = 1.8. In StretchedWithInsets a
// size of -40 leaves 1880 of the 1920 pixels, and a centre 10 left of the middle gives 10 to 1890.
// The case names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutTable,
    ::testing::Values(
        LayoutCase{"CentredAt800x600", {800, 600}, kConst, 1.f, 0.f, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50},
                   {{360, 295}, {460, 345}}},
        LayoutCase{"CentredAt1920x1080", {1920, 1080}, kConst, 1.f, 0.f, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20},
                   {100, 50}, {{920, 535}, {1020, 585}}},
        LayoutCase{"StretchedWithInsets", {1920, 1080}, kConst, 1.f, 0.f, {0, 0}, {1, 1}, {.5f, .5f}, {-10, -10},
                   {-40, -60}, {{10, 20}, {1890, 1040}}},
        LayoutCase{"TopRightFollowsWidth", {1920, 1080}, kScreen, 1.f, 0.f, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40},
                   {{1920 - 24 - 240, 1080 - 24 - 96}, {1920 - 24, 1080 - 24}}},
        LayoutCase{"TopRightFollowsHeight", {1920, 1080}, kScreen, 1.f, 1.f, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40},
                   {{1920 - 18 - 180, 1080 - 18 - 72}, {1920 - 18, 1080 - 18}}},
        LayoutCase{"BlendOfWidthAndHeight", {1920, 1080}, kScreen, 1.f, 0.5f, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100},
                   {{0, 0}, {100 * kBlend, 100 * kBlend}}},
        LayoutCase{"ReferenceSizeIsOneToOne", {800, 600}, kScreen, 1.f, 0.3f, {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 100},
                   {{5, 5}, {105, 105}}},
        LayoutCase{"ConstantSmallFactor", {800, 600}, kConst, 0.29f, 0.f, {0, 0}, {0, 0}, {0, 0}, {100, 0}, {100, 100},
                   {{29, 0}, {58, 29}}},
        LayoutCase{"HalfWidthBarAtBottom", {800, 600}, kConst, 2.f, 0.f, {0, 0}, {0.5f, 0}, {0, 0}, {0, 0}, {0, 30},
                   {{0, 0}, {400, 60}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

TEST_F(UiTest, ChildrenFollowTheirParentsRectAndScale) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = MakeRect("Panel", canvas, {0, 0}, {200, 100});
    // Scaling the panel about its centre doubles it on screen and carries
    // its children with it.
    panel.transform().SetLocalScale({2.f, 2.f, 1.f});
    // Pinned to the panel's lower left corner, which scaling moves to (200, 200); its 10 units
    // become 20 pixels.
    auto& child = MakeRect("Child", panel, {0, 0}, {10, 10}, {0, 0}, {0, 0});
    child.GetComponent<RectTransform>()->pivot = {0, 0};
    ExpectRect(panel.GetComponent<RectTransform>()->ScreenRect(), 200, 200, 600, 400);
    ExpectRect(child.GetComponent<RectTransform>()->ScreenRect(), 200, 200, 220, 220);

    // A plain object between two rect transforms does not break the chain.
    auto& plain = world.CreateGameObject("Plain", &panel.transform());
    // Centred on the panel's top right corner at (600, 400), found through Plain; its 20 units
    // become 40 pixels.
    auto& deep = MakeRect("Deep", plain, {0, 0}, {20, 20}, {1, 1}, {1, 1});
    ExpectRect(deep.GetComponent<RectTransform>()->ScreenRect(), 580, 380, 620, 420);
}

TEST_F(UiTest, StretchedLayoutsFollowAScreenResize) {
    auto& canvas = MakeCanvas("Canvas");
    auto& bar = MakeRect("Bar", canvas, {0, 0}, {0, 0}, {0.25f, 0.9f}, {0.75f, 1.f});
    auto* rt = bar.GetComponent<RectTransform>();
    ExpectRect(rt->ScreenRect(), 200, 540, 600, 600);
    UiScreen::SetSize(1920, 1080);
    // No Frame runs after the resize, so the rectangle must come from the current screen size:
    // 0.25 of 1920 is 480.
    ExpectRect(rt->ScreenRect(), 480, 972, 1440, 1080);
    EXPECT_NEAR(rt->rect().width(), 960.f, 1e-3f);
}

TEST_F(UiTest, OffsetsWidenContentToTwiceItsParent) {
    // The level strip: it covers its parent and runs one parent width on.
    auto& canvas = MakeCanvas("Canvas");
    auto& view = MakeRect("View", canvas, {0, 0}, {300, 200});
    auto& content = MakeRect("Content", view, {37, -12}, {55, 66});
    auto* rt = content.GetComponent<RectTransform>();
    float parentWidth = view.GetComponent<RectTransform>()->rect().width();
    // The anchors go first because the offsets are measured from them. The view spans x 250 to
    // 550, so a right offset of 300 ends at 850. The position and size given at creation are
    // throwaway values that the offsets must replace.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({parentWidth, 0});
    EXPECT_NEAR(rt->offsetMin().x, 0.f, 1e-4f);
    EXPECT_NEAR(rt->offsetMax().x, parentWidth, 1e-4f);
    ExpectRect(rt->ScreenRect(), 250, 200, 850, 400);
}

TEST_F(UiTest, SizeWithCurrentAnchorsKeepsTheAnchorSpan) {
    auto& canvas = MakeCanvas("Canvas");
    auto& go = MakeRect("Half", canvas, {0, 0}, {0, 0}, {0, 0}, {0.5f, 1.f});
    auto* rt = go.GetComponent<RectTransform>();
    // Passing true picks the width. The anchors span half of 800, so a width of 100 needs a
    // sizeDelta of 100 - 400 = -300.
    rt->SetSizeWithCurrentAnchors(true, 100.f);
    EXPECT_NEAR(rt->rect().width(), 100.f, 1e-4f);
    EXPECT_NEAR(rt->sizeDelta.x, -300.f, 1e-4f);
}

TEST(CanvasScalerTest, DegenerateSettingsFallBackToOne) {
    CanvasScaler s;
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scaleFactor = 0.f;
    EXPECT_FLOAT_EQ(s.ComputeScale({800, 600}), 1.f);
    s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // A zero reference width would mean dividing by zero, so the scale is expected to be 1 here as
    // well.
    s.referenceResolution = {0, 600};
    EXPECT_FLOAT_EQ(s.ComputeScale({800, 600}), 1.f);
    s.referenceResolution = {400, 300};
    s.matchWidthOrHeight = 7.f;  // held within 0..1
    // The width ratio is 2 and the height ratio 4. A match held at 1 gives 4, while 7 taken as it
    // stands would carry the log blend to 256.
    EXPECT_FLOAT_EQ(s.ComputeScale({800, 1200}), 4.f);
}

}  // namespace
