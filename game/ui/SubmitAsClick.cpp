/*
 * Turns a submit into a pointer click for the other active components on the same object that
 * handle clicks.
 */
#include "game/ui/SubmitAsClick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Ashgrove::Level::UI {

void SubmitAsClick::OnSubmit() {
    for (auto& c : gameObject().components()) {
        // Inactive components are passed over, as a disabled one should not react.
        if (c.get() == this || !c->isActiveAndEnabled()) continue;
        // The widget itself already took the submit.
        if (dynamic_cast<Engine::Selectable*>(c.get())) continue;
        if (auto* click = dynamic_cast<Engine::IPointerClickHandler*>(c.get())) {
            // A default event: handlers get no real pointer data from a submit.
            Engine::PointerEventData e;
            click->OnPointerClick(e);
        }
    }
}

}  // namespace Ashgrove::Level::UI
