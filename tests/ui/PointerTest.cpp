/*
 * Feeds mouse, touch and wheel input to the event system and checks how buttons and scroll views
 * respond. A press on a graphic is passed up to the button that holds it, and a release over that
 * button clicks. Enough movement in between turns the press into a drag, which an enclosing scroll
 * view takes over and the button loses. The order of the Mouse, Touch and NoTouch calls is the
 * order of events, so moving one changes the gesture.
 */
#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"

using namespace Engine;

namespace {

TEST_F(UiTest, MouseClickOnAButtonOrItsLabelClicksIt) {
    auto& canvas = MakeCanvas("Canvas");
    auto& button = MakeButton("Play", canvas, {0, 0}, {200, 60});
    // Stretched over the whole button, so the label is what the point hits and the click has to
    // travel up to the button.
    auto& label = MakeRect("Label", button.gameObject(), {0, 0}, {0, 0}, {0, 0}, {1, 1}).AddComponent<Text>();
    label.text = "Play";
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    ASSERT_EQ(events->Raycast({400, 300}), &label.gameObject());
    Click({400, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events->currentSelectedGameObject(), &button.gameObject());
    // Held without moving: no further clicks.
    Mouse({400, 300}, true);
    Mouse({400, 300}, true);
    EXPECT_EQ(clicks, 1);
    // The click comes with the release, which is why the held steps above add none.
    Mouse({400, 300}, false);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, ReleasingElsewhereDoesNotClick) {
    auto& canvas = MakeCanvas("Canvas");
    auto& button = MakeButton("Play", canvas, {0, 0});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Mouse({400, 300}, true);
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Pressed);
    // The pointer leaves while still held down, so the release lands off the button and the press
    // comes to nothing.
    Mouse({700, 100}, true);
    Mouse({700, 100}, false);
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(button.currentSelectionState(), Selectable::SelectionState::Pressed);
}

TEST_F(UiTest, DisabledOrHiddenButtonsIgnorePresses) {
    auto& canvas = MakeCanvas("Canvas");
    auto& button = MakeButton("Locked", canvas, {0, 0});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    button.SetInteractable(false);
    Click({400, 300});
    button.Press();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Disabled);
    // A locked button cannot be selected by touch either.
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    // Selects from code instead of by a press, to show that Submit respects the lock too.
    events->SetSelectedGameObject(&button.gameObject());
    events->Submit();
    EXPECT_EQ(clicks, 0);

    // The button's own flag goes back on before the group's goes off, so one block is tested at a
    // time. The last Press counts once, which shows that the listener was working and that the
    // earlier zeros came from the blocks.
    button.SetInteractable(true);
    button.gameObject().AddComponent<CanvasGroup>().interactable = false;
    button.Press();
    EXPECT_EQ(clicks, 0);
    button.gameObject().GetComponent<CanvasGroup>()->interactable = true;

    button.gameObject().SetActive(false);
    button.Press();
    EXPECT_EQ(clicks, 0);
    button.gameObject().SetActive(true);
    button.Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PressingEmptySpaceClearsTheSelection) {
    auto& canvas = MakeCanvas("Canvas");
    auto& button = MakeButton("Play", canvas, {0, 0});
    // Covers the full width and y 50 to 150, so (400, 100) hits it while (10, 590) misses
    // everything.
    MakeImage("Backdrop", canvas, {0, -200}, {800, 100});
    events->SetSelectedGameObject(&button.gameObject());
    Click({400, 100});  // on the backdrop, which nobody selects
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    events->SetSelectedGameObject(&button.gameObject());
    Click({10, 590});  // on nothing at all
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(UiTest, HoverHighlightsAndLeavingRestores) {
    auto& canvas = MakeCanvas("Canvas");
    auto& button = MakeButton("Play", canvas, {0, 0});
    button.colors.highlightedColor = {0.5f, 0.5f, 0.5f, 1.f};
    Mouse({400, 300}, false);
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Highlighted);
    EXPECT_EQ(button.GetComponent<Image>()->tint(), button.colors.highlightedColor);
    Mouse({10, 10}, false);
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_EQ(button.GetComponent<Image>()->tint(), button.colors.normalColor);
    // Leaving the window ends the hover too.
    Mouse({400, 300}, false);
    events->input.mousePresent = false;
    Frame();
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(UiTest, TouchTapClicksAndAVanishedTouchStillReleases) {
    auto& canvas = MakeCanvas("Canvas");
    auto& button = MakeButton("Play", canvas, {0, 0});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    Touch(3, {400, 300});
    // Finger 3 is marked as lifted and then leaves the list, which must give one click, not two.
    Touch(3, {400, 300}, true);
    NoTouch();
    EXPECT_EQ(clicks, 1);

    // A feeder that drops lifted touches from the list without marking them.
    Touch(4, {410, 305});
    NoTouch();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(events->IsPointerOverGameObject(4));
    // The tap selected the button and no finger is left over it, so it rests at Selected, not
    // Highlighted.
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Selected);
}

TEST_F(UiTest, DraggingAScrollViewTakesThePressFromTheButtonInIt) {
    auto& canvas = MakeCanvas("Canvas");
    auto& view = MakeRect("View", canvas, {0, 0}, {400, 200});
    // Gives presses beside the button something to hit. The second drag needs it, because by then
    // the button has scrolled away from x 300.
    view.AddComponent<Image>();
    view.AddComponent<RectMask2D>();
    auto& scroll = view.AddComponent<ScrollRect>();
    auto& content = MakeRect("Content", view, {0, 0}, {1200, 0}, {0, 0}, {0, 1});
    content.GetComponent<RectTransform>()->pivot = {0, 0.5f};
    scroll.content = content.GetComponent<RectTransform>();
    scroll.vertical = false;
    scroll.inertia = false;
    auto& button = MakeButton("Level1", content, {100, 0}, {100, 100});
    // Measures the button's position from the content's left edge, at screen x 200, so an offset
    // of 100 puts its centre at 300.
    button.GetComponent<RectTransform>()->anchorMin = {0, 0.5f};
    button.GetComponent<RectTransform>()->anchorMax = {0, 0.5f};
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    ASSERT_EQ(events->Raycast({300, 300}), &button.gameObject());
    Mouse({300, 300}, true);
    // Moving 20 pixels passes the drag threshold and the drag begins here, at 280. Going on to 200
    // shifts the content by -80, not -100. The hidden part is 1200 - 400 = 800 wide, so the
    // normalised position is 0.1.
    Mouse({280, 300}, true);
    Mouse({200, 300}, true);
    Mouse({200, 300}, false);
    EXPECT_EQ(clicks, 0);
    // The content follows the pointer from where the drag began.
    EXPECT_NEAR(scroll.content->anchoredPosition.x, -80.f, 1e-3f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 80.f / 800.f, 1e-4f);

    // Dragging far right stops at the start of the content.
    Mouse({300, 300}, true);
    Mouse({320, 300}, true);
    // From -80, a further 380 to the right would put the content at 300, so it is held at 0.
    Mouse({700, 300}, true);
    Mouse({700, 300}, false);
    EXPECT_NEAR(scroll.content->anchoredPosition.x, 0.f, 1e-3f);

    // A small wobble under the threshold still clicks.
    Mouse({300, 300}, true);
    // About 4.5 pixels from the press. The content is back at 0, so the button is under the
    // pointer again.
    Mouse({304, 302}, true);
    Mouse({304, 302}, false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AFlungScrollViewCoastsToAStopWithinItsEnds) {
    auto& canvas = MakeCanvas("Canvas");
    auto& view = MakeRect("View", canvas, {0, 0}, {400, 200});
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    auto& content = MakeRect("Content", view, {0, 0}, {1200, 0}, {0, 0}, {0, 1});
    content.GetComponent<RectTransform>()->pivot = {0, 0.5f};
    scroll.content = content.GetComponent<RectTransform>();
    scroll.vertical = false;
    auto* rt = content.GetComponent<RectTransform>();

    Mouse({500, 300}, true);
    // Six steps of 20, exact in a float, so the loop ends on 380. The steady motion to the left
    // gives the content the velocity it keeps after the release.
    for (float x = 480; x >= 380; x -= 20) Mouse({x, 300}, true);
    Mouse({380, 300}, false);
    float released = rt->anchoredPosition.x;
    EXPECT_LT(scroll.velocity().x, 0.f);
    Frame();
    float next = rt->anchoredPosition.x;
    EXPECT_LT(next, released);  // still moving left after the release
    float lastStep = released - next;
    // Long enough for the velocity to reach exactly zero, not merely a small value. The far end is
    // at 400 - 1200 = -800.
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(scroll.velocity(), Vector2(0.f));
    EXPECT_GE(rt->anchoredPosition.x, -800.f - 1e-3f);  // never past the far end
    float settled = rt->anchoredPosition.x;
    Frame();
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, settled);
    EXPECT_GT(lastStep, 0.f);

    // Without inertia the content stops where the finger lifts.
    scroll.inertia = false;
    // Back to the start, so that the second drag repeats the first with inertia as the one
    // difference.
    scroll.SetHorizontalNormalizedPosition(0.f);
    Mouse({500, 300}, true);
    for (float x = 480; x >= 380; x -= 20) Mouse({x, 300}, true);
    Mouse({380, 300}, false);
    float stop = rt->anchoredPosition.x;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, stop);
}

TEST_F(UiTest, ScrollPositionsAreNormalisedOverTheHiddenPart) {
    auto& canvas = MakeCanvas("Canvas");
    auto& view = MakeRect("View", canvas, {0, 0}, {400, 200});
    auto& scroll = view.AddComponent<ScrollRect>();
    auto& content = MakeRect("Content", view, {0, 0}, {1200, 0}, {0, 0}, {0, 1});
    content.GetComponent<RectTransform>()->pivot = {0, 0.5f};
    scroll.content = content.GetComponent<RectTransform>();
    std::vector<Vector2> seen;
    scroll.onValueChanged.AddListener([&](Vector2 v) { seen.push_back(v); });

    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.f, 1e-5f);
    scroll.SetHorizontalNormalizedPosition(1.f);
    // At 1 the right edges meet: the content has moved by -800 and ends at 200 - 800 + 1200 = 600.
    EXPECT_NEAR(content.GetComponent<RectTransform>()->ScreenRect().max.x, view.GetComponent<RectTransform>()->ScreenRect().max.x, 1e-3f);
    scroll.SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(content.GetComponent<RectTransform>()->anchoredPosition.x, -400.f, 1e-3f);
    // One notification for each of the two set calls; reading the position sends none.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen.back().x, 0.5f, 1e-5f);

    // The wheel over a view that only scrolls sideways: down goes on to the
    // right, up comes back, and the ends hold.
    view.AddComponent<Image>();
    scroll.vertical = false;
    scroll.scrollSensitivity = 40.f;
    // One step down times the sensitivity of 40 moves the content from -400 to -440. The 30 steps
    // up that follow would carry it 1200 to the right, so it is held at the start.
    events->input.mouseScroll = {0.f, -1.f};
    Mouse({400, 300}, false);
    EXPECT_NEAR(content.GetComponent<RectTransform>()->anchoredPosition.x, -440.f, 1e-3f);
    events->input.mouseScroll = {0.f, 30.f};
    Mouse({400, 300}, false);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.f, 1e-5f);
    events->input.mouseScroll = {0.f, 0.f};
}

}  // namespace
