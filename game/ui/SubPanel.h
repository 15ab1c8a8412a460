#pragma once
// A panel opened from another one (the options panel's comfort and controls
// panels): opening hides the opener, Back or Escape closes it and shows the
// opener again; the level stays as the opener left it.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Ashgrove::Level::UI {

class SubPanel : public Engine::Component {
public:
    void Open(Engine::GameObject* opener);
    void Close();
    // While it returns true, Escape belongs to the panel's own work (a key
    // being rebound) and does not close it.
    std::function<bool()> holdsEscape;

    void Update() override;

private:
    Engine::Ref<Engine::GameObject> _opener;
    uint64_t _openedFrame = UINT64_MAX;
};

}  // namespace Ashgrove::Level::UI
