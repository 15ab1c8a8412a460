#pragma once
// The list of controls on the pause panel, written from the player's current
// bindings each time the panel opens, so a rebinding shows at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/input/ControlBindings.h"

namespace Ashgrove::Level::UI {

class ControlsList : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::Text> label;

    // One line per command: "Undo    Z, Backspace / X".
    static std::string ListText(const Ashgrove::Core::ControlBindings& bindings);

    void OnEnable() override;
};

}  // namespace Ashgrove::Level::UI
