#pragma once
// Presses its button when one chosen menu action starts, so a single widget
// can answer a gamepad button of its own (a "Back" button, say).
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/input/UIInputInjecter.h"

class InputButton : public Engine::Component {
public:
    enum class InputType : int { Submit = 0, Start = 1, Back = 2, Up = 3, Down = 4, Right = 5, Left = 6 };

    // Editor-set.
    InputType type = InputType::Submit;
    Engine::Ref<UIInputInjecter> inputActions;
    bool Asigned = false;
    Engine::Ref<Engine::Button> button;
    Engine::InputAction* inputAction = nullptr;

    void Enable();
    void Action();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine IEOnEnable();
    void Attach();
    MenuActionListener _listener;
    bool _started = false;
};
