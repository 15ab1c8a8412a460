#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"

using namespace Engine;

namespace {

class LayoutGroups : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
    }
    GameObject& Group(Vector2 size) { return MakeRect("Group", *canvas, {0, 0}, size); }
    RectTransform& Child(GameObject& group, Vector2 size, Vector2 pos = {37, -11}) {
        // Anchors and positions the group will replace.
        return *MakeRect("Child", group, pos, size, {0.2f, 0.3f}, {0.2f, 0.3f}).GetComponent<RectTransform>();
    }
    GameObject* canvas = nullptr;
};

TEST_F(LayoutGroups, ARowPlacesChildrenSideBySide) {
    auto& g = Group({500, 100});  // screen 150..650 x 250..350
    auto& row = g.AddComponent<HorizontalLayoutGroup>();
    row.padding = {10, 0, 5, 0};
    row.spacing = 10;
    auto& a = Child(g, {100, 50});
    auto& b = Child(g, {60, 30});
    auto& c = Child(g, {80, 40});
    row.SetLayout();
    ExpectRect(a.ScreenRect(), 160, 295, 260, 345);
    ExpectRect(b.ScreenRect(), 270, 315, 330, 345);
    ExpectRect(c.ScreenRect(), 340, 305, 420, 345);

    // Centred: the block sits in the middle, each child centred across it.
    row.childAlignment = TextAnchor::MiddleCenter;
    row.SetLayout();
    ExpectRect(a.ScreenRect(), 275, 272.5f, 375, 322.5f);
    ExpectRect(b.ScreenRect(), 385, 282.5f, 445, 312.5f);

    // A hidden child leaves no gap.
    b.gameObject().SetActive(false);
    row.childAlignment = TextAnchor::UpperLeft;
    row.SetLayout();
    ExpectRect(c.ScreenRect(), 270, 305, 350, 345);
}

TEST_F(LayoutGroups, AColumnCanControlItsChildrensSizes) {
    auto& g = Group({200, 300});  // screen 300..500 x 150..450
    auto& col = g.AddComponent<VerticalLayoutGroup>();
    col.padding = {10, 10, 10, 10};
    col.spacing = 20;
    col.childControlWidth = true;
    col.childControlHeight = true;
    auto& a = Child(g, {50, 50});
    auto& b = Child(g, {50, 50});
    col.SetLayout();
    // Each gets half of 280 less the spacing, and the full padded width.
    ExpectRect(a.ScreenRect(), 310, 310, 490, 440);
    ExpectRect(b.ScreenRect(), 310, 160, 490, 290);
}

TEST_F(LayoutGroups, AGridFillsRowsOfEqualCells) {
    auto& g = Group({330, 400});  // screen 235..565 x 100..500
    auto& grid = g.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 60};
    grid.spacing = {10, 10};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&Child(g, {10, 10}));
    grid.SetLayout();
    ExpectRect(cells[0]->ScreenRect(), 235, 440, 335, 500);
    ExpectRect(cells[1]->ScreenRect(), 345, 440, 445, 500);
    ExpectRect(cells[6]->ScreenRect(), 235, 230, 335, 290);  // fourth row, first column

    // Flexible: as many columns as fit (three of 100 with 10 between in 330).
    grid.constraint = GridLayoutGroup::Constraint::Flexible;
    grid.SetLayout();
    ExpectRect(cells[2]->ScreenRect(), 455, 440, 555, 500);
    ExpectRect(cells[3]->ScreenRect(), 235, 370, 335, 430);
}

TEST_F(LayoutGroups, PagesOnAStripGetPositionsASlideCanRead) {
    // The level strip: pages side by side, each one page wide, read back as
    // anchored positions right after they are made.
    auto& view = Group({400, 300});
    auto& strip = MakeRect("Content", view, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    auto& row = strip.AddComponent<HorizontalLayoutGroup>();
    std::vector<RectTransform*> pages;
    for (int i = 0; i < 3; ++i) pages.push_back(&Child(strip, {400, 300}));
    row.SetLayout();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(pages[i]->anchoredPosition.x, 200.f + 400.f * i, 1e-3f) << i;
    // Sliding the strip by one page's position shows that page in the view.
    strip.GetComponent<RectTransform>()->anchoredPosition.x = -pages[1]->anchoredPosition.x + 200.f;
    ExpectRect(pages[1]->ScreenRect(), 200, 150, 600, 450);
}

TEST_F(LayoutGroups, LayoutFollowsChangesEveryFrame) {
    auto& g = Group({500, 100});
    g.AddComponent<HorizontalLayoutGroup>().spacing = 5;
    auto& a = Child(g, {100, 50});
    auto& b = Child(g, {100, 50});
    Frame();
    EXPECT_NEAR(b.ScreenRect().min.x, 150 + 105, 1e-3f);
    a.sizeDelta.x = 200;
    Frame();
    EXPECT_NEAR(b.ScreenRect().min.x, 150 + 205, 1e-3f);
}

TEST_F(LayoutGroups, ContentGrowsToFitItsChildren) {
    auto& view = Group({400, 200});  // screen 200..600
    auto& strip = MakeRect("Content", view, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    strip.GetComponent<RectTransform>()->pivot = {0, 0.5f};
    auto& row = strip.AddComponent<HorizontalLayoutGroup>();
    row.padding = {5, 5, 0, 0};
    row.spacing = 10;
    auto& fit = strip.AddComponent<ContentSizeFitter>();
    fit.fitWidth = true;
    for (int i = 0; i < 3; ++i) Child(strip, {100, 50});
    Frame();
    auto* rt = strip.GetComponent<RectTransform>();
    EXPECT_NEAR(rt->rect().width(), 330.f, 1e-3f);
    EXPECT_NEAR(rt->rect().height(), 200.f, 1e-3f);  // height left to the anchors
    ExpectRect(rt->ScreenRect(), 200, 200, 530, 400);
    for (int i = 0; i < 3; ++i) Child(strip, {100, 50});
    Frame();
    EXPECT_NEAR(rt->rect().width(), 660.f, 1e-3f);

    // A grid sized by its rows.
    auto& gridGo = MakeRect("Grid", *canvas, {0, 0}, {230, 10}, {0.5f, 1}, {0.5f, 1});
    auto& grid = gridGo.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 40};
    grid.spacing = {10, 10};
    grid.padding = {10, 10, 10, 10};
    gridGo.AddComponent<ContentSizeFitter>().fitHeight = true;
    for (int i = 0; i < 5; ++i) Child(gridGo, {1, 1});
    Frame();
    EXPECT_NEAR(gridGo.GetComponent<RectTransform>()->rect().height(), 3 * 40 + 2 * 10 + 20.f, 1e-3f);
}

}  // namespace
