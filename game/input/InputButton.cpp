/*
 * Ties one menu action to the Button on the same object: Start looks up the shared menu input and
 * attaches a listener, and each start of the action presses the button. Attaching can come from
 * Start or from the delayed routine run on enable, and Asigned keeps the two from doing it twice.
 * OnDisable detaches, so a hidden widget no longer answers.
 */
#include "game/input/InputButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void InputButton::Start() {
    inputActions = UIInputInjecter::FromGameManager();
    button = GetComponent<Engine::Button>();
    _started = true;
    // Without menu input inputAction stays null, so the delayed routine does not attach later
    // either.
    if (!inputActions) {
        Engine::Log::Warning("InputButton found no menu input on " + gameObject().name());
        return;
    }
    inputActions->CreateNewUiInput();
    // The cast relies on InputType and MenuAction using the same numbers, for example Back is 2 in
    // both.
    inputAction = &inputActions->Get(static_cast<MenuAction>(type));
    inputActions->EnableInput();
    if (!Asigned) Attach();
}

void InputButton::Attach() {
    if (!inputActions) return;
    Engine::Ref<InputButton> self(this);
    // The handler tests its Ref on every call instead of trusting a raw this.
    _listener.Attach(*inputActions, static_cast<MenuAction>(type), [self] {
        if (self) self->Action();
    });
    Asigned = true;
}

void InputButton::OnEnable() { Enable(); }

void InputButton::Enable() { StartRoutine(IEOnEnable()); }

// A button shown again answers only from 0.2 s on, so the press that showed
// it does not also press it.
Engine::Routine InputButton::IEOnEnable() {
    co_await Engine::WaitRealSeconds(0.2f);
    if (inputAction && !Asigned) Attach();
}

void InputButton::OnDisable() {
    Engine::Log::Info(gameObject().name());
    // Only this widget's listener goes; the shared input stays enabled for the others.
    _listener.Detach();
    Asigned = false;
}

void InputButton::Action() {
    if (button) button->Press();
}
