/*
 * Listens for the menu "Start" action while enabled and passes each press to the level menu's
 * Play.
 */
#include "game/input/StartAction.h"

#include "game/ui/LevelMenuMgr.h"

void StartAction::Awake() {
    // Must come before Enable, which gives up without menu input.
    inputActions = UIInputInjecter::FromGameManager();
    if (inputActions) inputAction = &inputActions->GetStart();
    Enable();
}

void StartAction::Enable() {
    // Awake and OnEnable both lead here; the flag lets only the first attach.
    if (Asigned || !inputActions) return;
    Asigned = true;
    Engine::Ref<StartAction> self(this);
    _listener.Attach(*inputActions, MenuAction::Start, [self] {
        if (self) self->Action();
    });
}

void StartAction::OnEnable() { Enable(); }

void StartAction::OnDisable() {
    _listener.Detach();
    Asigned = false;
}

void StartAction::Action() {
    if (auto* menus = Ashgrove::Level::UI::LevelMenuMgr::Get()) menus->Play();
}
