/*
 * Holds an on/off state and shows it through the check graphic's tint alpha. Clicks and submits
 * meet in InternalToggle, which drops them unless the widget is active and interactable.
 */
#include "engine/ui/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    // Shown before listeners run, so they find state and graphic in agreement.
    ShowGraphic();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

// Builders often hand over the check mark after the toggle was added.
void Toggle::Start() { ShowGraphic(); }

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) {
        Color t = g->tint();
        t.a = isOn_ ? 1.f : 0.f;
        g->SetTint(t);
    }
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit() { InternalToggle(); }

}  // namespace Engine
