/*
 * Keeps a number within its limits and moves a fill and a handle to match. Pointer positions
 * become a fraction of an area and key moves become steps. Both end in Set, which clamps the
 * value, updates the visuals and raises the event only on a change. The neighbour lookups are
 * overridden so that moves along the slider's axis can reach the value instead of leaving the
 * widget.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {

float Slider::ClampValue(float v) const {
    // Sorting the limits allows a minimum above the maximum, for which std::clamp would be
    // undefined.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Clamps again on reading, because the limits are public and may have changed since the value was
// stored.
float Slider::value() const { return ClampValue(value_); }

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Limits in falling order still work: from 20 to 10, a
    // value of 15 gives -5 / -10 = 0.5.
    if (maxValue == minValue) return 0.f;
    return Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, Clamp01(n))); }

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    // An unchanged value raises no event, but the visuals are still updated, since the limits or
    // the direction may have changed.
    if (nv == value_) {
        UpdateVisuals();
        return;
    }
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value within the limits without raising the event.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

// Writes only the anchors on the slider's axis. At 0.3 the fill spans 0 to 0.3 and the handle sits
// at 0.3; reversed, the fill spans 0.7 to 1 and the handle sits at 0.7.
void Slider::UpdateVisuals() {
    int axis = horizontal() ? 0 : 1;
    float n = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        if (reversed()) {
            f->anchorMin[axis] = 1.f - n;
            f->anchorMax[axis] = 1.f;
        } else {
            f->anchorMin[axis] = 0.f;
            f->anchorMax[axis] = n;
        }
    }
    if (RectTransform* h = handleRect.get()) {
        float at = reversed() ? 1.f - n : n;
        h->anchorMin[axis] = at;
        h->anchorMax[axis] = at;
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The area the value spans: the handle's or the fill's parent, else the
    // slider itself.
    RectTransform* area = nullptr;
    // The handle's anchors are fractions of its parent, so measuring the pointer against that same
    // parent puts the handle where the pointer is.
    if (handleRect) area = handleRect->parentRect();
    if (!area && fillRect) area = fillRect->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    UiRectF r = area->ScreenRect();
    int axis = horizontal() ? 0 : 1;
    float len = r.size()[axis];
    if (len <= 0.f) return;
    // With an area 200 pixels long starting at 100, a pointer at 150 gives 0.25, or 0.75 when
    // reversed. Positions beyond the ends stop at 0 or 1.
    float n = Clamp01((e.position[axis] - r.min[axis]) / len);
    SetNormalizedValue(reversed() ? 1.f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsActive() || !IsInteractable() || e.button != PointerButton::Left) return;
    Selectable::OnPointerDown(e);
    // The value jumps to the pressed point at once, without waiting for a drag.
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsActive() || !IsInteractable() || e.button != PointerButton::Left) return;
    UpdateDrag(e);
}

void Slider::OnMove(AxisEventData& e) {
    // A locked slider can't step its value, so the move is treated as plain navigation.
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(e);
        return;
    }
    // Along its own axis a slider steps its value, unless an explicit link
    // leads elsewhere.
    float step = stepSize();
    // Flips the step so the handle follows the key: in a right-to-left slider, a move left raises
    // the value.
    float sign = reversed() ? -1.f : 1.f;
    switch (e.moveDir) {
        case MoveDirection::Left:
            // The lookup is the overridden one, so in Automatic mode it gives null and the value
            // steps. In Horizontal mode a neighbour on that side takes the move instead.
            if (horizontal() && !FindSelectableOnLeft()) return Set(value() - sign * step, true);
            break;
        case MoveDirection::Right:
            if (horizontal() && !FindSelectableOnRight()) return Set(value() + sign * step, true);
            break;
        case MoveDirection::Up:
            if (!horizontal() && !FindSelectableOnUp()) return Set(value() + sign * step, true);
            break;
        case MoveDirection::Down:
            if (!horizontal() && !FindSelectableOnDown()) return Set(value() - sign * step, true);
            break;
        case MoveDirection::None: break;
    }
    Selectable::OnMove(e);
}

// Automatic navigation never leaves along the slider's own axis: that
// direction belongs to the value.
Selectable* Slider::FindSelectableOnLeft() const {
    if (navigation.mode == Navigation::Mode::Automatic && horizontal()) return nullptr;
    return Selectable::FindSelectableOnLeft();
}
Selectable* Slider::FindSelectableOnRight() const {
    if (navigation.mode == Navigation::Mode::Automatic && horizontal()) return nullptr;
    return Selectable::FindSelectableOnRight();
}
Selectable* Slider::FindSelectableOnUp() const {
    // For a vertical slider, up and down are the value's directions, while left and right still
    // search for neighbours.
    if (navigation.mode == Navigation::Mode::Automatic && !horizontal()) return nullptr;
    return Selectable::FindSelectableOnUp();
}
Selectable* Slider::FindSelectableOnDown() const {
    if (navigation.mode == Navigation::Mode::Automatic && !horizontal()) return nullptr;
    return Selectable::FindSelectableOnDown();
}

}  // namespace Engine
