#pragma once
// A view onto content larger than itself, moved by dragging or the wheel.
// Positions are normalised: 0 shows the content's left (bottom) end, 1 its
// right (top) end.
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rectangle when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 20.f;   // canvas units per wheel notch
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2(0.f); }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

private:
    UiRectF ViewRect() const;
    // Screen pixels per unit of the content's parent.
    Vector2 ParentScale() const;
    // Moves the content by a screen-pixel offset, on the allowed axes.
    void MoveContentBy(Vector2 screenDelta);
    // The screen offset that brings clamped content back inside the view.
    Vector2 ClampOffset() const;
    void Changed(Vector2 before);

    bool dragging_ = false;
    Vector2 dragStartPointer_{0.f};
    Vector2 dragStartContent_{0.f};
    Vector2 lastContent_{0.f};
    Vector2 velocity_{0.f};  // content units per second
};

}  // namespace Engine
