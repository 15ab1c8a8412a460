#pragma once
// Copies the mouse and the touches from the input devices into the interface
// event system's pointer record, so menus react to the same devices as the
// action sets. The mouse's own touch (a left-button drag on desktop) is left
// out there: the mouse already clicks.
#include "engine/ui/PointerInput.h"

namespace PointerFeed {

// The record as the devices stand this frame (window pixels from the top).
void Fill(Engine::PointerInput& out);
// From now on every input step fills the current event system's record.
// Idempotent.
void Install();
void Uninstall();

}  // namespace PointerFeed
