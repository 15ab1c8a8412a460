/*
 * Builds small widget trees and checks the flat list that BuildUiDrawList makes of them: what is
 * listed, in which order, and with which pixel rectangles, colours and clips. The list is a
 * snapshot, so a test that changes a widget or the selection builds it again before looking.
 * Expected rectangles count from the lower left of an 800x600 screen, whose centre (400, 300) is
 * where a widget at offset (0, 0) sits, unless the test sets another size.
 */
#include "UiFixture.h"
#include "engine/ui/UiDrawList.h"

using namespace Engine;

namespace {

// Reduces the list to the names of the source objects, in draw order. A star marks a selection
// outline, which shares its source, and so its name, with the widget it surrounds.
std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
    std::vector<std::string> out;
    for (auto& i : items) out.push_back((i.kind == UiDrawItem::Kind::Highlight ? "*" : "") + i.source->name());
    return out;
}

// Top is created first but has the higher order, so creation order alone would fail here. The
// canvas index counts canvases as they are drawn: Overlay gets 1, not its canvas's order of 10.
TEST_F(UiTest, DrawOrderFollowsCanvasOrderThenHierarchy) {
    auto& top = MakeCanvas("Top", 10);
    auto& bottom = MakeCanvas("Bottom", 0);
    auto& panel = MakeImage("Panel", bottom, {0, 0}, {300, 300});
    MakeImage("Inner", panel.gameObject(), {0, 0}, {50, 50});
    MakeImage("Sibling", bottom, {0, 0}, {10, 10});
    MakeImage("Overlay", top, {0, 0}, {10, 10});
    auto items = BuildUiDrawList(world);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Panel", "Inner", "Sibling", "Overlay"}));
    EXPECT_EQ(items[0].canvasIndex, 0);
    EXPECT_EQ(items[3].canvasIndex, 1);
}

// Each image but the last is hidden in its own way: inactive object, clear colour, empty fill,
// zero height, or a group faded to nothing. Switching the canvas off then removes the last one
// too.
TEST_F(UiTest, HiddenThingsAreNotDrawn) {
    auto& canvas = MakeCanvas("Canvas");
    auto& a = MakeImage("Inactive", canvas, {0, 0}, {10, 10});
    a.gameObject().SetActive(false);
    auto& b = MakeImage("Clear", canvas, {0, 0}, {10, 10});
    b.color.a = 0.f;
    auto& c = MakeImage("EmptyFill", canvas, {0, 0}, {10, 10});
    c.type = Image::Type::Filled;
    c.SetFillAmount(0.f);
    auto& d = MakeImage("Flat", canvas, {0, 0}, {10, 0});
    auto& e = MakeImage("Faded", canvas, {0, 0}, {10, 10});
    e.gameObject().AddComponent<CanvasGroup>().alpha = 0.f;
    MakeImage("Shown", canvas, {0, 0}, {10, 10});
    (void)d;
    EXPECT_EQ(Names(BuildUiDrawList(world)), (std::vector<std::string>{"Shown"}));
    canvas.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(BuildUiDrawList(world).empty());
}

TEST_F(UiTest, ColoursCombineTintAndGroupAlpha) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = MakeRect("Panel", canvas, {0, 0}, {200, 200});
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& button = MakeButton("B", panel, {0, 0});
    button.SetInteractable(false);  // disabled tint (0.78, 0.78, 0.78, 0.5)
    auto* img = button.GetComponent<Image>();
    img->color = {1.f, 0.5f, 0.f, 1.f};
    // Colour and tint multiply per channel, so green is 0.5 * 0.78 = 0.39. The group's alpha
    // scales only the alpha: 1 * 0.5 * 0.5 = 0.25. No frame runs in between, so the disabled tint
    // is there as soon as SetInteractable returns.
    auto items = BuildUiDrawList(world);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].color.r, 0.78f, 1e-4f);
    EXPECT_NEAR(items[0].color.g, 0.39f, 1e-4f);
    EXPECT_NEAR(items[0].color.a, 0.25f, 1e-4f);
}

TEST_F(UiTest, SizesAreInPixelsAfterScaling) {
    // Twice the reference size on both axes, so the scale is 2 whichever axis the scaler goes by.
    // Radius 8 becomes 16, width 100 becomes 200 and font size 20 becomes 40.
    UiScreen::SetSize(1600, 1200);
    auto& canvas = MakeCanvas("Canvas");
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {800, 600};
    auto& img = MakeImage("Round", canvas, {0, 0}, {100, 50});
    img.shape = Image::Shape::RoundedRectangle;
    img.cornerRadius = 8.f;
    auto& label = MakeRect("Label", canvas, {0, 0}, {100, 50}).AddComponent<Text>();
    label.text = "<b>3</b>";
    label.fontSize = 20.f;
    auto items = BuildUiDrawList(world);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0].cornerRadius, 16.f);
    EXPECT_FLOAT_EQ(items[0].rect.width(), 200.f);
    EXPECT_FLOAT_EQ(items[1].fontSize, 40.f);
    ASSERT_EQ(items[1].runs.size(), 1u);
    EXPECT_TRUE(items[1].runs[0].bold);
    // The tags are gone from the text and live on as the run's bold flag.
    EXPECT_EQ(items[1].runs[0].text, "3");
}

TEST_F(UiTest, TheSelectedWidgetIsOutlinedOnTopOfItsCanvas) {
    auto& top = MakeCanvas("Top", 1);
    auto& menu = MakeCanvas("Menu", 0);
    auto& play = MakeButton("Play", menu, {0, 0}, {100, 40});
    MakeImage("After", menu, {0, 0}, {10, 10});
    MakeImage("Overlay", top, {0, 0}, {10, 10});
    EXPECT_EQ(Names(BuildUiDrawList(world)), (std::vector<std::string>{"Play", "After", "Overlay"}));

    events->SetSelectedGameObject(&play.gameObject());
    auto items = BuildUiDrawList(world);
    // The outline comes after everything else in its own canvas, so After can't cover it, yet
    // before the next canvas, so Overlay still can.
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Play", "After", "*Play", "Overlay"}));
    EXPECT_GT(items[2].outlineWidth, 0.f);
    EXPECT_GT(items[2].rect.width(), 100.f);

    // Hidden or deselected: no outline.
    play.gameObject().SetActive(false);
    // Play is still the selected object here; being inactive is enough to drop both the button and
    // its outline.
    EXPECT_EQ(Names(BuildUiDrawList(world)), (std::vector<std::string>{"After", "Overlay"}));
    // Play is shown again before it is deselected, so the missing outline below is due to the
    // selection alone.
    play.gameObject().SetActive(true);
    events->SetSelectedGameObject(nullptr);
    EXPECT_EQ(Names(BuildUiDrawList(world)), (std::vector<std::string>{"Play", "After", "Overlay"}));
}

TEST_F(UiTest, PicturesKeepTheirShapeWhenAsked) {
    auto& canvas = MakeCanvas("Canvas");
    auto& img = MakeImage("Icon", canvas, {0, 0}, {200, 100});
    // Four bytes a pixel: 4 * 2 * 4 = 32 here, and 1 * 2 * 4 = 8 for the tall picture.
    img.sprite = Sprites::FromPixels("wide", 4, 2, std::vector<uint8_t>(32, 255));
    img.preserveAspect = true;
    ExpectRect(BuildUiDrawList(world)[0].rect, 300, 250, 500, 350);  // already 2:1
    img.sprite = Sprites::FromPixels("tall", 1, 2, std::vector<uint8_t>(8, 255));
    // A 1:2 picture in a 200x100 box keeps the full height of 100 and gets a width of 50, centred
    // on x 400: 375 to 425.
    ExpectRect(BuildUiDrawList(world)[0].rect, 375, 250, 425, 350);
    img.preserveAspect = false;
    ExpectRect(BuildUiDrawList(world)[0].rect, 300, 250, 500, 350);
}

TEST_F(UiTest, LabelShadowsScaleWithTheCanvas) {
    auto& canvas = MakeCanvas("Canvas");
    canvas.AddComponent<CanvasScaler>().scaleFactor = 2.f;
    auto& t = MakeRect("Label", canvas, {0, 0}, {100, 40}).AddComponent<Text>();
    t.text = "12";
    t.shadowColor = {0, 0, 0, 0.5f};
    t.shadowOffset = {1.f, -2.f};
    // The shadow's offset is in canvas units and doubles with the scale factor, its sign kept; the
    // colour is left as it was.
    auto items = BuildUiDrawList(world);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].shadowOffset.x, 2.f);
    EXPECT_FLOAT_EQ(items[0].shadowOffset.y, -4.f);
    EXPECT_FLOAT_EQ(items[0].shadowColor.a, 0.5f);
}

TEST_F(UiTest, MaskedItemsCarryTheirClip) {
    auto& canvas = MakeCanvas("Canvas");
    auto& view = MakeRect("View", canvas, {0, 0}, {100, 100});
    view.AddComponent<RectMask2D>();
    MakeImage("Item", view, {0, 0}, {300, 50});
    auto& button = MakeButton("Level", view, {200, 0});
    // The clip is handed on with the item, not cut into it: Item keeps its full 300 pixels of
    // width beside a clip 100 wide. Level is listed too, though its centre at x 600 lies beyond
    // the view's right edge at 450.
    auto items = BuildUiDrawList(world);
    ASSERT_EQ(items.size(), 2u);
    ASSERT_TRUE(items[0].clip.has_value());
    ExpectRect(*items[0].clip, 350, 250, 450, 350);
    ExpectRect(items[0].rect, 250, 275, 550, 325);
    // The outline of a selected widget in the view is clipped with it.
    events->SetSelectedGameObject(&button.gameObject());
    items = BuildUiDrawList(world);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].kind, UiDrawItem::Kind::Highlight);
    ASSERT_TRUE(items[2].clip.has_value());
    ExpectRect(*items[2].clip, 350, 250, 450, 350);
}

// A group's switch reaches the button's tint when a frame runs, so each change is followed by
// Frame() before the tint is read. The last step shows that unlocking brings the normal colour
// back.
TEST_F(UiTest, LockingAGroupShowsItsWidgetsDisabledNextFrame) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = MakeRect("Panel", canvas, {0, 0}, {300, 300});
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& button = MakeButton("B", panel, {0, 0});
    Frame();
    EXPECT_EQ(button.GetComponent<Image>()->tint(), button.colors.normalColor);
    group.interactable = false;
    Frame();
    EXPECT_EQ(button.GetComponent<Image>()->tint(), button.colors.disabledColor);
    group.interactable = true;
    Frame();
    EXPECT_EQ(button.GetComponent<Image>()->tint(), button.colors.normalColor);
}

}  // namespace
