/*
 * Writes the level title once at start, then follows the input counter each frame and touches the
 * label only when the number changes.
 */
#include "game/ui/HudLevelInfo.h"

#include "engine/core/World.h"
#include "game/avatar/InputSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace Ashgrove::Level::UI {

std::string HudLevelInfo::LevelTitle(const LevelSettings* level) {
    if (!level) return "";
    std::string text = "Level " + std::to_string(level->Number());
    if (!level->DisplayName().empty()) text += " \xC2\xB7 " + level->DisplayName();
    return text;
}

std::string HudLevelInfo::InputsText(int inputs) { return "Moves " + std::to_string(inputs); }

void HudLevelInfo::Start() {
    // The level manager's settings come first; the game manager's current level is used only when
    // there is no level manager, and with neither the title is empty.
    const LevelSettings* level = Ashgrove::Core::LevelManager::Get ? Ashgrove::Core::LevelManager::Get->settings
                                 : GameManager::Get                 ? GameManager::Get->currentLevel
                                                                    : nullptr;
    if (title) title->SetText(LevelTitle(level));
    if (Engine::GameObject* systems = world().Find("Systems"))
        _input = systems->GetComponent<Ashgrove::Core::InputSystem>();
}

void HudLevelInfo::Update() {
    const int used = _input ? _input->inputsUsed : 0;
    // _shown starts at -1, so the first update writes "Moves 0". Without a label it is left
    // unchanged, and a label set later still gets the current count.
    if (used == _shown || !inputs) return;
    _shown = used;
    inputs->SetText(InputsText(used));
}

}  // namespace Ashgrove::Level::UI
