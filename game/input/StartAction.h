#pragma once
// Resumes the running level when the menu "Start" action starts.
#include "engine/core/Component.h"
#include "game/input/UIInputInjecter.h"

class StartAction : public Engine::Component {
public:
    Engine::InputAction* inputAction = nullptr;
    Engine::Ref<UIInputInjecter> inputActions;
    bool Asigned = false;

    void Enable();
    void Action();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    MenuActionListener _listener;
};
