#pragma once
// A touch button that acts for as long as it is held: it reports the press
// and the release (also when the finger slides off or the button goes away),
// so its owner can repeat a command while the finger stays down.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace Ashgrove::Level::UI {

class HoldButton : public Engine::Component,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler,
                   public Engine::IPointerExitHandler {
public:
    std::function<void(bool held)> onHeldChanged;
    bool held() const { return _held; }

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;
    void OnDisable() override;

private:
    void SetHeld(bool held);
    bool _held = false;
};

}  // namespace Ashgrove::Level::UI
