/*
 * Listens to the four menu directions while enabled and, on a press, moves a selection that is
 * empty or outside this panel to `goSelected`. Start creates and enables the shared input before
 * attaching the listeners.
 */
#include "game/input/FocusDefect.h"

#include "engine/ui/EventSystem.h"

void FocusDefect::Start() {
    inputActions = UIInputInjecter::FromGameManager();
    if (goSelected)
        if (auto* es = Engine::EventSystem::current()) es->SetSelectedGameObject(goSelected.get());
    if (!inputActions) return;
    inputActions->CreateNewUiInput();
    inputActions->EnableInput();
    Attach();
}

void FocusDefect::OnEnable() { Attach(); }

void FocusDefect::Attach() {
    // OnEnable can come before Start has found the input; Start then attaches by itself, and later
    // enables attach here.
    if (!inputActions) return;
    Engine::Ref<FocusDefect> self(this);
    auto handler = [self] {
        if (self) self->Actions();
    };
    const MenuAction directions[] = {MenuAction::Right, MenuAction::Left, MenuAction::Up, MenuAction::Down};
    for (size_t i = 0; i < _listeners.size(); ++i) _listeners[i].Attach(*inputActions, directions[i], handler);
}

void FocusDefect::OnDisable() {
    for (auto& l : _listeners) l.Detach();
}

void FocusDefect::Actions() {
    if (!goSelected) return;
    auto* es = Engine::EventSystem::current();
    if (!es) return;
    if (Engine::GameObject* selected = es->currentSelectedGameObject()) {
        // Climbs from the selected object to the root. The panel itself counts as inside, and a
        // selection there is left alone so that normal navigation goes on.
        for (Engine::Transform* t = &selected->transform(); t; t = t->parent())
            if (&t->gameObject() == &gameObject()) return;
    }
    es->SetSelectedGameObject(goSelected.get());
}
