#pragma once
// Turns the menu action set into widget navigation: a direction moves the
// selected widget's selection, "Submit" presses it. One lives for the whole
// game beside the game manager.
//
// Menus listen to the "UiMobile" map. That map binds no keys, so on a desktop
// the keyboard half of "UiWindows/Editor" (Enter, Escape, the arrows, U) is
// heard beside it; its gamepad bindings are ignored there, so a gamepad press
// never counts twice.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"
#include "game/input/MenuAction.h"
#include "game/input/UiInput.h"

class UIInputInjecter : public Engine::Component {
public:
    Engine::AxisEventData currentAxis;
    Engine::Ref<Engine::GameObject> currentButton;
    bool waitTime = false;
    std::unique_ptr<UiInput> input;
    // Hear the desktop keyboard beside "UiMobile".
    bool desktopKeys = true;

    // The live injector; a copy made by a later scene removes itself.
    static UIInputInjecter* Get() { return _instance.get(); }
    // The injector the game manager refers to, or the live one.
    static UIInputInjecter* FromGameManager();

    void CreateNewUiInput();
    Engine::InputAction& GetUp();
    Engine::InputAction& GetDown();
    Engine::InputAction& GetLeft();
    Engine::InputAction& GetRight();
    Engine::InputAction& GetSubmit();
    Engine::InputAction& GetStart();
    Engine::InputAction& GetBack();
    Engine::InputAction& Get(MenuAction action);
    // The same action of the desktop map.
    Engine::InputAction& GetDesktop(MenuAction action);
    // True while one of the keys the desktop map binds to `action` is held.
    static bool DesktopKeyHeld(MenuAction action);
    void EnableInput();

    void ActionUp() { Action(Engine::MoveDirection::Up); }
    void ActionDown() { Action(Engine::MoveDirection::Down); }
    void ActionLeft() { Action(Engine::MoveDirection::Left); }
    void ActionRight() { Action(Engine::MoveDirection::Right); }
    void ActionSubmit();
    void Action(Engine::MoveDirection direction);
    Engine::Routine WaitForNextAction();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Listen(MenuAction action, std::function<void()> handler);
    static Engine::Ref<UIInputInjecter> _instance;
    bool _listening = false;
};

// One handler on the started notification of a menu action (and of its
// desktop keys), attached and detached as a unit.
class MenuActionListener {
public:
    MenuActionListener() = default;
    MenuActionListener(const MenuActionListener&) = delete;
    MenuActionListener& operator=(const MenuActionListener&) = delete;
    ~MenuActionListener() { Detach(); }

    void Attach(UIInputInjecter& injecter, MenuAction action, std::function<void()> handler);
    void Detach();
    bool attached() const { return _mobile != nullptr; }

private:
    Engine::InputAction* _mobile = nullptr;
    Engine::InputAction* _desktop = nullptr;
    int _mobileHandle = 0;
    int _desktopHandle = 0;
    // The injector owns the actions; once it has gone there is nothing to detach.
    Engine::Ref<UIInputInjecter> _owner;
};
