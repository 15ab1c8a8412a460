#pragma once
// Lets a widget that acts on pointer clicks alone (an audio mute toggle) act
// on a key or gamepad submit too: the submit is passed on as a click.
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace Ashgrove::Level::UI {

class SubmitAsClick : public Engine::Component, public Engine::ISubmitHandler {
public:
    void OnSubmit() override;
};

}  // namespace Ashgrove::Level::UI
