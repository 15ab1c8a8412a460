#pragma once
// Groups that place their children: in a row, in a column, or in a grid of
// equal cells. Children that are shown and have a rect transform take part;
// the group anchors each at its own top-left corner and sets its position
// (and its size where the group controls it). The layout is applied when the
// group is enabled, before its first frame and after every frame's updates;
// SetLayout applies it at once for code that reads positions straight away.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

struct LayoutPadding {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

class LayoutGroup : public Component {
public:
    LayoutPadding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void SetLayout() = 0;
    // The size the children need with padding and spacing, in own units.
    virtual Vector2 PreferredSize() const = 0;

    void OnEnable() override { SetLayout(); }
    void Start() override { SetLayout(); }
    void LateUpdate() override { SetLayout(); }

protected:
    std::vector<RectTransform*> Children() const;
    // Where a block of `size` starts inside the padded area, by the alignment,
    // measured from the group's top-left corner (x right, y down).
    Vector2 BlockOffset(Vector2 area, Vector2 size) const;
    // Puts a child's top-left corner at `topLeft` (x right, y down from the
    // group's top-left corner).
    static void Place(RectTransform& child, Vector2 topLeft, Vector2 size);
};

// A row (horizontal) or a column (vertical) with spacing between children.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    // Controlled sizes fill the group: along the line each child gets an
    // equal share, across it the whole padded height (or width).
    bool childControlWidth = false;
    bool childControlHeight = false;

    void SetLayout() override;
    Vector2 PreferredSize() const override;

protected:
    explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}

private:
    bool horizontal_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Equal cells filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing{0.f, 0.f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    Vector2 PreferredSize() const override;

private:
    int Columns(int children, float areaWidth) const;
};

// Grows or shrinks its rectangle to what the layout group on the same object
// needs, on the axes it is asked to, so a scroll view's content fits however
// many children it has. Children are placed from the top-left corner, so a
// resize after they were placed carries them along.
class ContentSizeFitter : public Component {
public:
    bool fitWidth = false;
    bool fitHeight = false;

    void Fit();
    void OnEnable() override { Fit(); }
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

}  // namespace Engine
