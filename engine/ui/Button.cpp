/*
 * Funnels left clicks, submits and direct presses into one onClick event, raised only while the
 * button is active and interactable.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

void Button::OnSubmit() {
    if (!IsActive() || !IsInteractable()) return;
    FlashPressed();
    Press();
}

}  // namespace Engine
