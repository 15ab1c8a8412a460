#pragma once
// The options panel: Escape closes it and resumes play.
#include "engine/core/Component.h"

namespace Ashgrove::Level::UI {

class OptionsMenu : public Engine::Component {
public:
    void Update() override;
    // Leaves the time scale as it is.
    void Close();
};

}  // namespace Ashgrove::Level::UI
