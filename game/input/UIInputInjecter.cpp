/*
 * Owns the shared menu input and turns its actions into moves and submits on the selected
 * interface object. One instance survives scene changes; others find it through FromGameManager
 * and hook their own handlers in with MenuActionListener. Each action exists in a phone map and a
 * desktop map, and a desktop start counts only while DesktopKeyHeld confirms a key. Moves are
 * limited to one per 0.2 s, submits are not.
 */
#include "game/input/UIInputInjecter.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "game/flow/GameManager.h"

Engine::Ref<UIInputInjecter> UIInputInjecter::_instance;

// The game manager's reference wins over the instance registered in Awake. The result is null when
// neither is set, so callers have to test it.
UIInputInjecter* UIInputInjecter::FromGameManager() {
    if (GameManager::Get && GameManager::Get->inputActions) return GameManager::Get->inputActions.get();
    return _instance.get();
}

// Creates the input only once, so later calls keep the actions that listeners are already attached
// to.
void UIInputInjecter::CreateNewUiInput() {
    if (!input) input = std::make_unique<UiInput>();
}

namespace {
// The phone and desktop maps name the same seven actions; only their types differ.
template <typename Map>
Engine::InputAction& ActionOf(const Map& map, MenuAction action) {
    switch (action) {
        case MenuAction::Submit: return map.Submit();
        case MenuAction::Start: return map.Start();
        case MenuAction::Back: return map.Back();
        case MenuAction::Up: return map.UP();
        case MenuAction::Down: return map.Down();
        case MenuAction::Right: return map.Right();
        case MenuAction::Left: return map.Left();
    }
    // Reached only by a number outside the enum, possible because callers cast from integers.
    return map.Submit();
}
}  // namespace

// Creates the input on demand, so other components may call this before Start has run. The
// reference leads into that input and is good only as long as it exists.
Engine::InputAction& UIInputInjecter::Get(MenuAction action) {
    CreateNewUiInput();
    return ActionOf(input->UiMobile, action);
}

Engine::InputAction& UIInputInjecter::GetDesktop(MenuAction action) {
    CreateNewUiInput();
    return ActionOf(input->UiWindowsEditor, action);
}

// Second check for desktop starts. Back has no key here, so a desktop Back start never reaches a
// handler.
bool UIInputInjecter::DesktopKeyHeld(MenuAction action) {
    switch (action) {
        case MenuAction::Submit: return Engine::Input::GetKey("enter");
        case MenuAction::Start: return Engine::Input::GetKey("escape");
        case MenuAction::Back: return false;
        case MenuAction::Up: return Engine::Input::GetKey("upArrow") || Engine::Input::GetKey("u");
        case MenuAction::Down: return Engine::Input::GetKey("downArrow");
        case MenuAction::Right: return Engine::Input::GetKey("rightArrow");
        case MenuAction::Left: return Engine::Input::GetKey("leftArrow");
    }
    return false;
}

Engine::InputAction& UIInputInjecter::GetUp() { return Get(MenuAction::Up); }
Engine::InputAction& UIInputInjecter::GetDown() { return Get(MenuAction::Down); }
Engine::InputAction& UIInputInjecter::GetLeft() { return Get(MenuAction::Left); }
Engine::InputAction& UIInputInjecter::GetRight() { return Get(MenuAction::Right); }
Engine::InputAction& UIInputInjecter::GetSubmit() { return Get(MenuAction::Submit); }
Engine::InputAction& UIInputInjecter::GetStart() { return Get(MenuAction::Start); }
Engine::InputAction& UIInputInjecter::GetBack() { return Get(MenuAction::Back); }

void UIInputInjecter::EnableInput() {
    CreateNewUiInput();
    input->Enable();
}

void UIInputInjecter::Awake() {
    // A second copy, for example from a reloaded scene, removes its own object and leaves the
    // registered instance in place.
    if (_instance && _instance.get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    _instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void UIInputInjecter::Start() {
    // Keeps an unregistered copy from listening and a second call from adding every handler twice.
    if (_instance.get() != this || _listening) return;
    CreateNewUiInput();
    Engine::Ref<UIInputInjecter> self(this);
    // Wraps a member function as a plain handler that first tests whether this object still
    // exists.
    auto on = [self](void (UIInputInjecter::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };
    // Start and Back are not handled here; components such as StartAction attach to those
    // themselves.
    Listen(MenuAction::Up, on(&UIInputInjecter::ActionUp));
    Listen(MenuAction::Down, on(&UIInputInjecter::ActionDown));
    Listen(MenuAction::Left, on(&UIInputInjecter::ActionLeft));
    Listen(MenuAction::Right, on(&UIInputInjecter::ActionRight));
    Listen(MenuAction::Submit, on(&UIInputInjecter::ActionSubmit));
    _listening = true;
}

void UIInputInjecter::Listen(MenuAction action, std::function<void()> handler) {
    auto fire = [handler](const UiCallbackContext&) { handler(); };
    // Registered under this as the owner, which lets OnDestroy remove the handlers without keeping
    // handles.
    Get(action).started.AddListener(this, fire);
    if (!desktopKeys) return;
    GetDesktop(action).started.AddListener(this, [handler, action](const UiCallbackContext&) {
        if (DesktopKeyHeld(action)) handler();
    });
}

void UIInputInjecter::OnDestroy() {
    // Testing input first matters, since Get would otherwise create a new one during destruction.
    if (!input || !_listening) return;
    for (MenuAction a : {MenuAction::Up, MenuAction::Down, MenuAction::Left, MenuAction::Right, MenuAction::Submit}) {
        Get(a).started.RemoveListeners(this);
        GetDesktop(a).started.RemoveListeners(this);
    }
    _listening = false;
}

void UIInputInjecter::Action(Engine::MoveDirection direction) {
    // Moves at 0.00, 0.10 and 0.25 s give two steps: the second falls within the 0.2 s wait and is
    // dropped, not queued.
    if (waitTime) return;
    waitTime = true;
    Engine::EventSystem* es = Engine::EventSystem::current();
    currentAxis = Engine::AxisEventData{};
    // The wait starts even when nothing is selected; only the move itself is skipped.
    currentButton = es ? es->currentSelectedGameObject() : nullptr;
    currentAxis.moveDir = direction;
    if (currentButton) Engine::ExecuteEvents::Move(currentButton.get(), currentAxis);
    StartRoutine(WaitForNextAction());
}

Engine::Routine UIInputInjecter::WaitForNextAction() {
    co_await Engine::WaitRealSeconds(0.2f);
    // The only place that lifts the block, so no further move gets through until this routine has
    // run.
    waitTime = false;
    co_await Engine::WaitNextFrame();
}

void UIInputInjecter::ActionSubmit() {
    Engine::EventSystem* es = Engine::EventSystem::current();
    currentButton = es ? es->currentSelectedGameObject() : nullptr;
    if (currentButton) Engine::ExecuteEvents::Submit(currentButton.get());
}

void MenuActionListener::Attach(UIInputInjecter& injecter, MenuAction action, std::function<void()> handler) {
    // Makes a repeated Attach replace the earlier action instead of adding to it.
    Detach();
    _owner = &injecter;
    _mobile = &injecter.Get(action);
    _mobileHandle = _mobile->started.AddListener([handler](const UiCallbackContext&) { handler(); });
    // Read once at this point; changing desktopKeys later affects only the next Attach.
    if (injecter.desktopKeys) {
        _desktop = &injecter.GetDesktop(action);
        _desktopHandle = _desktop->started.AddListener([handler, action](const UiCallbackContext&) {
            if (UIInputInjecter::DesktopKeyHeld(action)) handler();
        });
    }
}

void MenuActionListener::Detach() {
    // The actions live inside the owner's input. If either is gone, the stored pointers lead
    // nowhere and must be dropped without being used.
    if (_owner && _owner->input) {
        if (_mobile) _mobile->started.RemoveListener(_mobileHandle);
        if (_desktop) _desktop->started.RemoveListener(_desktopHandle);
    }
    // With the pointers cleared, another Detach finds nothing to remove.
    _mobile = _desktop = nullptr;
    _owner = Engine::Ref<UIInputInjecter>();
}
