#pragma once
// A settings check box for the tutorial: ticked while the tutorial is still to
// be shown; ticking it again after the tutorial was finished brings it back
// at the next start of a level.
#include "engine/core/Component.h"
#include "engine/ui/Toggle.h"

namespace Ashgrove::Game::Tutorial {

class TutorialController;

class TutorialToggle : public Engine::Component {
public:
    // Editor-set: the check box, and a controller whose switch it uses.
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<TutorialController> controller;

    static bool TutorialPending();

    void OnEnable() override;
    void OnDisable() override;
    void OnValueChanged(bool on);
};

}  // namespace Ashgrove::Game::Tutorial
