#pragma once
// The base of every widget that can be selected: its interactable flag, the
// tints that show its state, and its navigation to neighbours.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Selectable;

struct ColorBlock {
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;  // real seconds
};

struct Navigation {
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Navigation navigation;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // found on the same object when left empty

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable here and not locked by a canvas group above.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }

    // The neighbour a move in that direction reaches, or null.
    virtual Selectable* FindSelectableOnLeft() const;
    virtual Selectable* FindSelectableOnRight() const;
    virtual Selectable* FindSelectableOnUp() const;
    virtual Selectable* FindSelectableOnDown() const;
    // The best interactable selectable whose centre lies in `dir` from this
    // one's edge: near and straight ahead beats far or off to the side.
    Selectable* FindSelectable(Vector2 dir) const;

    // Makes this the event system's selected object.
    void Select();
    SelectionState currentSelectionState() const;
    bool hasSelection() const { return hasSelection_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove(AxisEventData& e) override;

protected:
    void Navigate(Selectable* target);
    void EvaluateAndTransition(bool instant);
    Color StateColor(SelectionState s) const;
    Graphic* ResolveTarget();
    // Shows the pressed tint at once and fades back, for presses that come
    // from a key or gamepad and have no pointer held down to show them.
    void FlashPressed();

private:
    bool interactable_ = true;
    bool hasSelection_ = false;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    Color fadeFrom_{1.f};
    Color fadeTo_{1.f};
    float fadeElapsed_ = 0.f;
    float fadeLength_ = 0.f;
    SelectionState shownState_ = SelectionState::Normal;
};

}  // namespace Engine
