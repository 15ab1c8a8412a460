/*
 * Scrolls by changing the content's anchored position, with distances measured between the screen
 * rectangles of content and view. Screen pixels are divided by the scale of the content's parent
 * before they are added to that position. Drag, wheel and coasting each move the content first,
 * then add the clamp offset, then report a change if the position differs. LateUpdate samples the
 * velocity during a drag and coasts on it afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/World.h"

namespace Engine {

UiRectF ScrollRect::ViewRect() const {
    if (viewport) return viewport->ScreenRect();
    if (auto* rt = GetComponent<RectTransform>()) return rt->ScreenRect();
    return {};
}

// A zero scale is replaced by 1 on its axis, because callers divide by the result.
Vector2 ScrollRect::ParentScale() const {
    if (!content) return Vector2(1.f);
    RectTransform* p = content->parentRect();
    Vector2 s = p ? p->LocalToScreen().scale : Vector2(1.f);
    return Vector2(s.x != 0.f ? s.x : 1.f, s.y != 0.f ? s.y : 1.f);
}

// The share of the hidden length that lies before the view's lower edge. With a view from 0 to 100
// and content from -50 to 250, 200 pixels are hidden and the result is 50 / 200 = 0.25.
Vector2 ScrollRect::normalizedPosition() const {
    if (!content) return Vector2(0.f);
    UiRectF view = ViewRect(), c = content->ScreenRect();
    Vector2 out(0.f);
    for (int a = 0; a < 2; ++a) {
        float hidden = c.size()[a] - view.size()[a];
        // Content that fits has no hidden length to divide by, so the result is only ever one end
        // or the other.
        if (hidden <= 0.f)
            out[a] = view.min[a] > c.min[a] ? 1.f : 0.f;
        else
            out[a] = (view.min[a] - c.min[a]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    if (!content) return;
    Vector2 before = content->anchoredPosition;
    UiRectF view = ViewRect(), c = content->ScreenRect();
    Vector2 scale = ParentScale();
    for (int a = 0; a < 2; ++a) {
        float hidden = c.size()[a] - view.size()[a];
        if (hidden <= 0.f) continue;
        // The inverse of normalizedPosition: with the view at 0 and 200 pixels hidden, 0.25 puts
        // the content's lower edge at -50.
        float wantMin = view.min[a] - p[a] * hidden;
        content->anchoredPosition[a] += (wantMin - c.min[a]) / scale[a];
    }
    // Leftover speed would carry the content away from the position just set.
    velocity_ = Vector2(0.f);
    Changed(before);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

Vector2 ScrollRect::ClampOffset() const {
    Vector2 off(0.f);
    if (!content || movementType == MovementType::Unrestricted) return off;
    UiRectF view = ViewRect(), c = content->ScreenRect();
    // With a view from 0 to 100, content from 20 to 320 gets -20, and content from -250 to 50 gets
    // +50.
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        float lo = c.min[a], hi = c.max[a];
        // Content smaller than the view is treated as view-sized about its pivot.
        float diff = view.size()[a] - (hi - lo);
        // For content from 10 to 70 with pivot 0.5 in a view of 100, the bounds widen to -10 and
        // 90. The offset is then +10, which centres the content at 20 to 80.
        if (diff > 0.f) {
            float piv = content->pivot[a];
            lo -= diff * piv;
            hi += diff * (1.f - piv);
        }
        if (lo > view.min[a])
            off[a] = view.min[a] - lo;
        else if (hi < view.max[a])
            off[a] = view.max[a] - hi;
    }
    return off;
}

void ScrollRect::MoveContentBy(Vector2 screenDelta) {
    if (!content) return;
    Vector2 scale = ParentScale();
    if (horizontal) content->anchoredPosition.x += screenDelta.x / scale.x;
    if (vertical) content->anchoredPosition.y += screenDelta.y / scale.y;
}

void ScrollRect::Changed(Vector2 before) {
    if (content && content->anchoredPosition != before) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) velocity_ = Vector2(0.f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !content || !isActiveAndEnabled()) return;
    dragging_ = true;
    dragStartPointer_ = e.position;
    dragStartContent_ = content->anchoredPosition;
    lastContent_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vector2 before = content->anchoredPosition;
    // Each event starts again from the drag's first position, so clamping doesn't add up: after a
    // pull 50 pixels past an end, the pointer must come back those 50 before the content moves.
    content->anchoredPosition = dragStartContent_;
    MoveContentBy(e.position - dragStartPointer_);
    // Clamped content stops at its ends while dragging.
    MoveContentBy(ClampOffset());
    Changed(before);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // The velocity is kept, so LateUpdate can coast on it.
    if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content || !isActiveAndEnabled()) return;
    Vector2 before = content->anchoredPosition;
    Vector2 d = e.scrollDelta * scrollSensitivity;
    // A wheel on a view that only scrolls sideways moves it sideways.
    if (!vertical && d.x == 0.f) d.x = -d.y;
    Vector2 scale = ParentScale();
    // Multiplying by the scale cancels the division in MoveContentBy, so a notch moves the same
    // number of canvas units at any scale.
    MoveContentBy(Vector2(-d.x, -d.y) * scale);
    MoveContentBy(ClampOffset());
    velocity_ = Vector2(0.f);
    Changed(before);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = world().time().unscaledDeltaTime;
    if (dt <= 0.f) return;
    if (dragging_) {
        Vector2 now = content->anchoredPosition;
        Vector2 v = (now - lastContent_) / dt;
        // Blends towards the newest speed to even out jitter: a frame of 0.02 s has a weight of
        // 0.2, and frames of 0.1 s or more replace the old value.
        velocity_ = inertia ? glm::mix(velocity_, v, std::min(1.f, dt * 10.f)) : Vector2(0.f);
        lastContent_ = now;
        return;
    }
    if (!inertia || glm::length(velocity_) < 1.f) {
        velocity_ = Vector2(0.f);
        return;
    }
    Vector2 before = content->anchoredPosition;
    // Raising the rate to the frame time makes the slowdown independent of frame rate: at 0.135,
    // about 37% of the speed is left after half a second.
    velocity_ *= std::pow(decelerationRate, dt);
    MoveContentBy(velocity_ * dt * ParentScale());
    Vector2 off = ClampOffset();
    // A nonzero offset means an end was reached, which stops that axis while the other may go on
    // coasting.
    if (off.x != 0.f) velocity_.x = 0.f;
    if (off.y != 0.f) velocity_.y = 0.f;
    MoveContentBy(off);
    Changed(before);
}

}  // namespace Engine
