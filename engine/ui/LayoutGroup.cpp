/*
 * Positions a group's child rectangles in a line or a grid, and can resize the group to suit them.
 * A layout pass collects the active children, measures the block they form, aligns that block
 * inside the padding and places each child by its top-left corner. The preferred-size methods
 * repeat the measuring without moving anything, and the fitter writes their result to the
 * rectangle. Nothing is cached, so each pass works from the current children and settings.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().children()) {
        GameObject& go = t->gameObject();
        if (!go.activeSelf()) continue;
        if (auto* rt = go.GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::BlockOffset(Vector2 area, Vector2 size) const {
    // The alignment value is read as a 3 by 3 grid, row by row: 4 gives column 1 and row 1, so
    // half the free space goes before the block on both axes. A block larger than the area makes
    // the free space negative, and a centred one then overflows both sides equally.
    int col = static_cast<int>(childAlignment) % 3;
    int row = static_cast<int>(childAlignment) / 3;
    Vector2 free = area - size;
    return {padding.left + free.x * 0.5f * static_cast<float>(col), padding.top + free.y * 0.5f * static_cast<float>(row)};
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) {
    // With both anchors on one point, sizeDelta is the whole size, so the next pass reads back the
    // size set here.
    child.anchorMin = child.anchorMax = Vector2(0.f, 1.f);
    child.sizeDelta = size;
    // The position is that of the pivot, with y negated because anchored y runs upward. A 100 by
    // 40 child with a centred pivot and its corner at (10, 20) gets (60, -40).
    child.anchoredPosition = {topLeft.x + size.x * child.pivot.x, -(topLeft.y + size.y * (1.f - child.pivot.y))};
}

void LinearLayoutGroup::SetLayout() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    auto children = Children();
    if (children.empty()) return;
    UiRectF r = own->rect();
    Vector2 area(r.width() - padding.left - padding.right, r.height() - padding.top - padding.bottom);
    const int main = horizontal_ ? 0 : 1, cross = 1 - main;
    const bool controlMain = horizontal_ ? childControlWidth : childControlHeight;
    const bool controlCross = horizontal_ ? childControlHeight : childControlWidth;
    const float n = static_cast<float>(children.size());

    std::vector<Vector2> sizes;
    Vector2 block(0.f);
    for (RectTransform* c : children) {
        // A child's own size is what it has now, under whatever anchors it had.
        Vector2 s = c->rect().size();
        // The gaps come off before sharing: 320 units, three children and spacing 10 give 100
        // each. Too little room gives zero, not a negative size.
        if (controlMain) s[main] = std::max(0.f, (area[main] - spacing * (n - 1.f)) / n);
        if (controlCross) s[cross] = std::max(0.f, area[cross]);
        sizes.push_back(s);
        block[main] += s[main];
        block[cross] = std::max(block[cross], s[cross]);
    }
    block[main] += spacing * (n - 1.f);
    Vector2 start = BlockOffset(area, block);
    float along = start[main];
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 s = sizes[i];
        // Across the line each child is aligned on its own within the block.
        int crossAlign = horizontal_ ? static_cast<int>(childAlignment) / 3 : static_cast<int>(childAlignment) % 3;
        float acrossFree = block[cross] - s[cross];
        Vector2 topLeft;
        topLeft[main] = along;
        topLeft[cross] = start[cross] + acrossFree * 0.5f * static_cast<float>(crossAlign);
        Place(*children[i], topLeft, s);
        along += s[main] + spacing;
    }
}

Vector2 LinearLayoutGroup::PreferredSize() const {
    auto children = Children();
    const int main = horizontal_ ? 0 : 1, cross = 1 - main;
    Vector2 size(0.f);
    for (RectTransform* c : children) {
        Vector2 s = c->rect().size();
        size[main] += s[main];
        size[cross] = std::max(size[cross], s[cross]);
    }
    // The empty check matters because size() is unsigned and subtracting 1 from zero would wrap.
    if (!children.empty()) size[main] += spacing * static_cast<float>(children.size() - 1);
    return size + Vector2(padding.left + padding.right, padding.top + padding.bottom);
}

int GridLayoutGroup::Columns(int n, float areaWidth) const {
    if (n <= 0) return 1;
    int cols = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        int rows = std::max(1, constraintCount);
        // Rounds up so that the children fit in the given rows: 7 children in 3 rows need 3
        // columns.
        cols = (n + rows - 1) / rows;
    } else {
        float step = cellSize.x + spacing.x;
        // The last column has no gap after it, so one spacing is added to the width first: 320
        // wide with cells of 100 and spacing 10 gives 330 / 110 = 3.
        cols = step > 0.f ? static_cast<int>(std::floor((areaWidth + spacing.x) / step)) : n;
        cols = std::clamp(cols, 1, n);
    }
    return std::min(cols, n);
}

Vector2 GridLayoutGroup::PreferredSize() const {
    const int n = static_cast<int>(Children().size());
    Vector2 pad(padding.left + padding.right, padding.top + padding.bottom);
    if (n == 0) return pad;
    auto* own = GetComponent<RectTransform>();
    // A flexible grid wraps at the present width, so its preferred height depends on that width.
    float area = own ? own->rect().width() - pad.x : 0.f;
    int cols = Columns(n, area);
    int rows = (n + cols - 1) / cols;
    return pad + Vector2(cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
}

void ContentSizeFitter::Fit() {
    auto* rt = GetComponent<RectTransform>();
    auto* group = GetComponent<LayoutGroup>();
    if (!rt || !group || (!fitWidth && !fitHeight)) return;
    // Both axes are measured before either is changed, so a new width affects a flexible grid's
    // height only on the next call.
    Vector2 want = group->PreferredSize();
    if (fitWidth) rt->SetSizeWithCurrentAnchors(true, want.x);
    if (fitHeight) rt->SetSizeWithCurrentAnchors(false, want.y);
}

void GridLayoutGroup::SetLayout() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    auto children = Children();
    if (children.empty()) return;
    UiRectF r = own->rect();
    Vector2 area(r.width() - padding.left - padding.right, r.height() - padding.top - padding.bottom);
    const int n = static_cast<int>(children.size());
    int cols = Columns(n, area.x);
    int rows = (n + cols - 1) / cols;
    Vector2 block(cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
    Vector2 start = BlockOffset(area, block);
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        Vector2 topLeft(start.x + col * (cellSize.x + spacing.x), start.y + row * (cellSize.y + spacing.y));
        Place(*children[static_cast<size_t>(i)], topLeft, cellSize);
    }
}

}  // namespace Engine
