#pragma once
// An on/off widget. Its check graphic shows while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Ref<Graphic> graphic;  // the check mark
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies listeners when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;
    void Start() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

private:
    void InternalToggle();
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace Engine
