#pragma once
// The comfort panel's switches, tied to the stored options: shown
// as stored when the panel opens, stored the moment they change.
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>

namespace Ashgrove::Level::UI {

class ComfortOptions : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::Toggle> colourSafe;
    Engine::Ref<Engine::Toggle> reducedMotion;
    Engine::Ref<Engine::Toggle> highContrast;
    Engine::Ref<Engine::Slider> interfaceScale;  // percent, 75 to 200
    Engine::Ref<Engine::Text> scaleLabel;

    static std::string ScaleCaption(int percent);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Ashgrove::Level::UI
