/*
 * Keeps no copy of the options: the getters read the stored settings on every call and the setters
 * write them straight away. The switches are stored as 1 or 0, and just an exact 1 reads as on.
 */
#include "game/flow/PlayerOptions.h"

#include <algorithm>

#include "engine/settings/PlayerPrefs.h"

namespace Ashgrove::Core {

bool PlayerOptions::ColourSafePalette() { return Engine::PlayerPrefs::GetInt(kColourSafePalette, 0) == 1; }
bool PlayerOptions::ReducedMotion() { return Engine::PlayerPrefs::GetInt(kReducedMotion, 0) == 1; }
bool PlayerOptions::HighContrast() { return Engine::PlayerPrefs::GetInt(kHighContrast, 0) == 1; }

int PlayerOptions::InterfaceScale() {
    // Clamped on reading as well as on writing, so a stored 500 still comes back as 200.
    return std::clamp(Engine::PlayerPrefs::GetInt(kInterfaceScale, 100), kMinScale, kMaxScale);
}

void PlayerOptions::SetColourSafePalette(bool on) { Engine::PlayerPrefs::SetInt(kColourSafePalette, on ? 1 : 0); }
void PlayerOptions::SetReducedMotion(bool on) { Engine::PlayerPrefs::SetInt(kReducedMotion, on ? 1 : 0); }
void PlayerOptions::SetHighContrast(bool on) { Engine::PlayerPrefs::SetInt(kHighContrast, on ? 1 : 0); }
void PlayerOptions::SetInterfaceScale(int percent) {
    Engine::PlayerPrefs::SetInt(kInterfaceScale, std::clamp(percent, kMinScale, kMaxScale));
}

}  // namespace Ashgrove::Core
