#pragma once
// The layout of an interface element inside its parent's rectangle: anchors
// (fractions of the parent rectangle), a pivot (fraction of the element's own
// rectangle), the pivot's offset from the anchors and the size beyond the
// anchors' span. The object's local scale scales the element about its pivot.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.f, 0.f};
    Vector2 sizeDelta{100.f, 100.f};

    // Corners relative to the anchors, as a layout editor shows them.
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1.f) - pivot); }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // Fills the parent: anchors at the corners, no offsets.
    void Stretch();
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // The element's rectangle in its own units, relative to its pivot.
    UiRectF rect() const;
    // The rectangle on screen, in pixels from the lower-left corner, with the
    // canvas scale and every local scale applied.
    UiRectF ScreenRect() const;
    // Maps this element's own units (relative to its pivot) to screen pixels.
    UiMap LocalToScreen() const;
    Vector2 ScreenToLocal(Vector2 screenPoint) const { return LocalToScreen().Inverse(screenPoint); }

    // The nearest ancestor's rectangle transform, skipping plain objects.
    RectTransform* parentRect() const;
    // The root canvas this element is drawn on, if any.
    Canvas* rootCanvas() const;

    // Size of the element in its own units, following its anchors.
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    struct Layout {
        UiRectF rect;      // in the element's own units, relative to its pivot
        UiMap toScreen;    // own units to screen pixels
        UiRectF parentRect;
    };
    // One walk up the parents; each level is computed once.
    Layout ComputeLayout() const;
    // The same from the parent's layout already at hand (null for a root), so
    // a walk down the hierarchy lays out each element once.
    Layout ComputeLayoutFrom(const Layout* parent) const;
};

}  // namespace Engine
