#pragma once
// The comfort panel's switches, tied to the stored options: shown
// as stored when the panel opens, stored the moment they change.
#include "engine/core/Component.h"
#include "engine/ui/Toggle.h"

namespace Ashgrove::Level::UI {

class ComfortOptions : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::Toggle> colourSafe;
    Engine::Ref<Engine::Toggle> reducedMotion;
    Engine::Ref<Engine::Toggle> highContrast;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Ashgrove::Level::UI
