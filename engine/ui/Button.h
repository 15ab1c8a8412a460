#pragma once
// A widget that does something when clicked, submitted or pressed.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;

    // Clicks the button when it is active and interactable; otherwise nothing.
    // Input bindings call this to press a button from a key or gamepad.
    void Press();

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
};

}  // namespace Engine
