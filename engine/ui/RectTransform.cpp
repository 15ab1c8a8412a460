/*
 * Resolves anchors, offsets, pivot and scale into a rectangle and a map to screen pixels. Each
 * query climbs to the topmost rectangle, then works back down, giving each level its parent's
 * layout. Nothing is cached, so field changes show at once, but a query costs more the deeper the
 * element sits.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"

namespace Engine {

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    // The size shrinks by the offset and the pivot moves by its share, which keeps the upper right
    // corner still. With a centred pivot, an offset of 10 takes 10 off the size and moves the
    // position by 5.
    anchoredPosition += offset * (Vector2(1.f) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::Stretch() {
    anchorMin = Vector2(0.f);
    anchorMax = Vector2(1.f);
    anchoredPosition = Vector2(0.f);
    sizeDelta = Vector2(0.f);
}

RectTransform* RectTransform::parentRect() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* r = t->gameObject().GetComponent<RectTransform>()) return r;
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // The climb goes on past the first match, so with nested canvases the outermost one wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform::Layout RectTransform::ComputeLayout() const {
    RectTransform* parent = parentRect();
    if (!parent) return ComputeLayoutFrom(nullptr);
    Layout p = parent->ComputeLayout();
    return ComputeLayoutFrom(&p);
}

RectTransform::Layout RectTransform::ComputeLayoutFrom(const Layout* parent) const {
    Vector3 s3 = transform().localScale();
    Vector2 scale(s3.x, s3.y);
    if (!parent) {
        Vector2 screen = UiScreen::Size();
        if (auto* canvas = GetComponent<Canvas>()) {
            // The canvas itself is the screen in its scaled units, whatever its
            // own fields say.
            float f = canvas->scaleFactor();
            Vector2 size = screen / f;
            // Rectangles are measured from the pivot: a 1920 pixel wide screen at factor 2 with a
            // centred pivot spans -480 to 480.
            UiRectF r{-pivot * size, (Vector2(1.f) - pivot) * size};
            return {r, UiMap{pivot * screen, Vector2(f)}, r};
        }
        // A loose element is laid out on the screen at one unit per pixel.
        UiRectF screenRect{Vector2(0.f), screen};
        Vector2 a0 = anchorMin * screen, a1 = anchorMax * screen;
        Vector2 size = (a1 - a0) + sizeDelta;
        Vector2 pivotPos = a0 + (a1 - a0) * pivot + anchoredPosition;
        return {UiRectF{-pivot * size, -pivot * size + size}, UiMap{pivotPos, scale}, screenRect};
    }
    const Layout& p = *parent;
    Vector2 a0 = p.rect.min + anchorMin * p.rect.size();
    Vector2 a1 = p.rect.min + anchorMax * p.rect.size();
    Vector2 size = (a1 - a0) + sizeDelta;
    Vector2 pivotPos = a0 + (a1 - a0) * pivot + anchoredPosition;
    // Scale goes into the map and not the rectangle, so it reaches descendants on screen while
    // sizes stay in unscaled units.
    return {UiRectF{-pivot * size, -pivot * size + size}, p.toScreen.Then(UiMap{pivotPos, scale}), p.rect};
}

UiRectF RectTransform::rect() const { return ComputeLayout().rect; }

UiMap RectTransform::LocalToScreen() const { return ComputeLayout().toScreen; }

UiRectF RectTransform::ScreenRect() const {
    Layout l = ComputeLayout();
    return l.toScreen.Apply(l.rect);
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    UiRectF parent = ComputeLayout().parentRect;
    int axis = horizontal ? 0 : 1;
    float span = (anchorMax[axis] - anchorMin[axis]) * parent.size()[axis];
    // Stretched anchors already supply part of the size: spanning a 300 wide parent, a wanted
    // width of 200 stores -100.
    sizeDelta[axis] = size - span;
}

}  // namespace Engine
