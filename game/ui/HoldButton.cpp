/*
 * Folds press, release, slide-off and disabling into one held flag, and tells the owner only when
 * that flag changes.
 */
#include "game/ui/HoldButton.h"

namespace Ashgrove::Level::UI {

void HoldButton::SetHeld(bool held) {
    // Lifting the finger after sliding off reports nothing more.
    if (_held == held) return;
    _held = held;
    if (onHeldChanged) onHeldChanged(held);
}

void HoldButton::OnPointerDown(Engine::PointerEventData&) { SetHeld(true); }
void HoldButton::OnPointerUp(Engine::PointerEventData&) { SetHeld(false); }
void HoldButton::OnPointerExit(Engine::PointerEventData&) { SetHeld(false); }
void HoldButton::OnDisable() { SetHeld(false); }

}  // namespace Ashgrove::Level::UI
