/*
 * Builds small UI scenes and asks the event system which object lies under a screen point,
 * covering overlap, excluded targets, canvas order, masks and scale. Positions are offsets from
 * the parent's centre on an 800 by 600 screen, so {0, 0} on a canvas means (400, 300). No Frame
 * runs between a change and the next query, so raycasts must see the change at once.
 */
#include "UiFixture.h"

using namespace Engine;

namespace {

TEST_F(UiTest, TopmostRaycastTargetUnderThePointWins) {
    auto& canvas = MakeCanvas("Canvas");
    auto& back = MakeImage("Back", canvas, {0, 0}, {200, 200});
    // Back spans x 300 to 500 and Front 350 to 550, so 420 lies in both and 320 in Back alone.
    auto& front = MakeImage("Front", canvas, {50, 0}, {200, 200});
    // Overlap: the later sibling is drawn over the earlier one.
    EXPECT_EQ(events->Raycast({420, 300}), &front.gameObject());
    EXPECT_EQ(events->Raycast({320, 300}), &back.gameObject());
    EXPECT_EQ(events->Raycast({10, 10}), nullptr);

    auto hits = events->RaycastAll({420, 300});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, &front.gameObject());
    EXPECT_EQ(hits[1].gameObject, &back.gameObject());
}

TEST_F(UiTest, HitTestingSkipsWhatCannotBeHit) {
    auto& canvas = MakeCanvas("Canvas");
    auto& back = MakeImage("Back", canvas, {0, 0}, {200, 200});
    auto& front = MakeImage("Front", canvas, {0, 0}, {200, 200});
    Vector2 p{400, 300};

    // The first three ways of taking Front out are undone before the next is tried, so a failure
    // points to one cause.
    front.raycastTarget = false;
    EXPECT_EQ(events->Raycast(p), &back.gameObject());
    front.raycastTarget = true;

    front.gameObject().SetActive(false);
    EXPECT_EQ(events->Raycast(p), &back.gameObject());
    front.gameObject().SetActive(true);

    front.SetEnabled(false);
    EXPECT_EQ(events->Raycast(p), &back.gameObject());
    front.SetEnabled(true);

    front.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(events->Raycast(p), &back.gameObject());
}

TEST_F(UiTest, HigherCanvasOrderIsHitFirstWhateverTheCreationOrder) {
    auto& high = MakeCanvas("High", 5);
    auto& low = MakeCanvas("Low", 0);
    auto& a = MakeImage("OnHigh", high, {0, 0}, {100, 100});
    auto& b = MakeImage("OnLow", low, {0, 0}, {100, 100});
    EXPECT_EQ(events->Raycast({400, 300}), &a.gameObject());
    high.GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(events->Raycast({400, 300}), &b.gameObject());
    // Equal orders: the canvas created later lies on top.
    high.GetComponent<Canvas>()->sortingOrder = 0;
    EXPECT_EQ(events->Raycast({400, 300}), &b.gameObject());
    // A disabled canvas takes no hits at all.
    low.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(events->Raycast({400, 300}), &a.gameObject());
}

TEST_F(UiTest, MasksClipHitsToTheViewport) {
    auto& canvas = MakeCanvas("Canvas");
    auto& view = MakeRect("Viewport", canvas, {0, 0}, {100, 100});
    view.AddComponent<RectMask2D>();
    // Item spans x 350 to 650 and the viewport 350 to 450, so 500 is inside Item but cut off by
    // the mask.
    auto& item = MakeImage("Item", view, {100, 0}, {300, 50});
    // The item reaches past the viewport; only the visible part is hit.
    EXPECT_EQ(events->Raycast({420, 300}), &item.gameObject());
    EXPECT_EQ(events->Raycast({500, 300}), nullptr);
}

TEST_F(UiTest, ScaledElementsAreHitWhereTheyAreDrawn) {
    auto& canvas = MakeCanvas("Canvas");
    auto& img = MakeImage("Pulse", canvas, {0, 0}, {100, 100});
    EXPECT_EQ(events->Raycast({470, 300}), nullptr);
    // Widens the span from 350..450 to 325..475, which brings 470 inside.
    img.transform().SetLocalScale({1.5f, 1.5f, 1.f});
    EXPECT_EQ(events->Raycast({470, 300}), &img.gameObject());
}

}  // namespace
