#pragma once
// The HUD's level line and input counter: which level this is (its number
// and name) and how many inputs this attempt has used.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class LevelSettings;

namespace Ashgrove::Core {
class InputSystem;
}

namespace Ashgrove::Level::UI {

class HudLevelInfo : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> inputs;

    // "Level 3 · Locked Hall", or "Level 3" for a level without a name.
    static std::string LevelTitle(const LevelSettings* level);
    static std::string InputsText(int inputs);

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Ashgrove::Core::InputSystem> _input;
    int _shown = -1;
};

}  // namespace Ashgrove::Level::UI
