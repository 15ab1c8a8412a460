/*
 * Wraps one engine action asset and offers each of its three maps through a small view object. A
 * view stores only a pointer back to the wrapper and reads the wrapper's map and action pointers
 * at each call, so it is usable as long as the wrapper lives and is not disposed. Enabling a view
 * switches one map, while enabling the wrapper switches the whole asset. Moves reach game code
 * through one receiver interface per map.
 */
#pragma once
// The player's action set: the 2D action "Move" in the maps "Player",
// "PlayerWeb" and "PlayerTVOs", and the control schemes "MoseKeyboard" and
// "Touch". Built from the description text kept in the program; created
// disabled.
#include "game/input/ControlBindings.h"
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/InputActionAsset.h"
#include "game/input/ActionCallbacks.h"

// The three receiver interfaces have the same method, so a class that derives from several of them
// can serve all with a single OnMove override, but then cannot tell the maps apart by the method
// called.
class IPlayerActions {
public:
    virtual ~IPlayerActions() = default;
    virtual void OnMove(const Engine::InputAction::CallbackContext& context) = 0;
};

class IPlayerWebActions {
public:
    virtual ~IPlayerWebActions() = default;
    virtual void OnMove(const Engine::InputAction::CallbackContext& context) = 0;
};

class IPlayerTVOsActions {
public:
    virtual ~IPlayerTVOsActions() = default;
    virtual void OnMove(const Engine::InputAction::CallbackContext& context) = 0;
};

class PlayerInputActions {
public:
    // Throws std::runtime_error when the description lacks a map or action.
    PlayerInputActions();
    // The same set with the player's chosen move keys in place of W, A, S, D.
    explicit PlayerInputActions(const Ashgrove::Core::ControlBindings& bindings);
    // The description with the WASD composites' keys taken from `bindings`.
    static std::string AssetTextWith(const Ashgrove::Core::ControlBindings& bindings);
    // Calls Dispose, so an explicit call beforehand is optional.
    ~PlayerInputActions();
    // A copied view would still point at the original wrapper, and the asset has a single owner.
    // Deleting the copy also leaves the class without an implicit move, so an instance stays at
    // its address.
    PlayerInputActions(const PlayerInputActions&) = delete;
    PlayerInputActions& operator=(const PlayerInputActions&) = delete;

    // The unmodified JSON that both constructors start from; it lives in static storage, so the
    // view does not expire.
    static std::string_view AssetText();

    // Null once disposed.
    Engine::InputActionAsset* asset() const { return _asset.get(); }
    // Destroys the parsed set; the accessors must not be used afterwards.
    void Dispose();

    // Acts on all maps together; to run just one layout, use Enable on its view instead.
    void Enable();
    void Disable();
    // False for every action once the set is disposed.
    bool Contains(const Engine::InputAction* action) const;
    // Iterates the wrapper's own list of actions, which Dispose empties. Iterators taken before
    // Dispose are invalid after it.
    std::vector<Engine::InputAction*>::const_iterator begin() const { return _actions.begin(); }
    std::vector<Engine::InputAction*>::const_iterator end() const { return _actions.end(); }

    std::optional<Engine::InputBinding> bindingMask() const;
    void bindingMask(std::optional<Engine::InputBinding> mask);
    std::optional<std::vector<Engine::InputDevice*>> devices() const;
    void devices(const std::optional<std::vector<Engine::InputDevice*>>& list);
    const std::vector<Engine::InputControlScheme>& controlSchemes() const;

    // Cheap to copy, since it holds one pointer, but it must not outlive the wrapper.
    class PlayerActions {
    public:
        explicit PlayerActions(PlayerInputActions& wrapper) : _wrapper(&wrapper) {}
        Engine::InputAction& Move() const { return *_wrapper->_playerMove; }
        Engine::InputActionMap& Get() const { return *_wrapper->_player; }
        // Lets a view be passed straight to code that expects the engine's map.
        operator Engine::InputActionMap&() const { return Get(); }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        // One receiver at a time: a new one replaces the last and null clears it. It is const
        // because only the wrapper changes, not the view.
        void SetCallbacks(IPlayerActions* instance) const;

    private:
        PlayerInputActions* _wrapper;
    };

    class PlayerWebActions {
    public:
        explicit PlayerWebActions(PlayerInputActions& wrapper) : _wrapper(&wrapper) {}
        Engine::InputAction& Move() const { return *_wrapper->_playerWebMove; }
        Engine::InputActionMap& Get() const { return *_wrapper->_playerWeb; }
        operator Engine::InputActionMap&() const { return Get(); }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        void SetCallbacks(IPlayerWebActions* instance) const;

    private:
        PlayerInputActions* _wrapper;
    };

    class PlayerTVOsActions {
    public:
        explicit PlayerTVOsActions(PlayerInputActions& wrapper) : _wrapper(&wrapper) {}
        Engine::InputAction& Move() const { return *_wrapper->_playerTVOsMove; }
        Engine::InputActionMap& Get() const { return *_wrapper->_playerTVOs; }
        operator Engine::InputActionMap&() const { return Get(); }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        void SetCallbacks(IPlayerTVOsActions* instance) const;

    private:
        PlayerInputActions* _wrapper;
    };

    // These are initialised before the asset and the map pointers declared below. That works
    // because a view's constructor stores the address and reads nothing through it.
    PlayerActions Player{*this};
    PlayerWebActions PlayerWeb{*this};
    PlayerTVOsActions PlayerTVOs{*this};

    // The first request finds the scheme by name; later ones use the index.
    const Engine::InputControlScheme& MoseKeyboardScheme();
    const Engine::InputControlScheme& TouchScheme();

private:
    // Shared lookup behind both scheme accessors; cachedIndex is read and written, so each scheme
    // passes its own field.
    const Engine::InputControlScheme& Scheme(int& cachedIndex, std::string_view name);

    // Sole owner of the maps and actions that the raw pointers below lead to.
    std::unique_ptr<Engine::InputActionAsset> _asset;
    std::vector<Engine::InputAction*> _actions;

    Engine::InputActionMap* _player = nullptr;
    Engine::InputAction* _playerMove = nullptr;
    // Not owned. Non-null means a handler is attached, which is how SetCallbacks knows that it has
    // to detach first.
    IPlayerActions* _playerActionsCallbackInterface = nullptr;
    ActionCallbacks _playerMoveCallbacks;

    Engine::InputActionMap* _playerWeb = nullptr;
    Engine::InputAction* _playerWebMove = nullptr;
    IPlayerWebActions* _playerWebActionsCallbackInterface = nullptr;
    ActionCallbacks _playerWebMoveCallbacks;

    Engine::InputActionMap* _playerTVOs = nullptr;
    Engine::InputAction* _playerTVOsMove = nullptr;
    IPlayerTVOsActions* _playerTVOsActionsCallbackInterface = nullptr;
    ActionCallbacks _playerTVOsMoveCallbacks;

    // -1 stands for not searched yet.
    int _moseKeyboardSchemeIndex = -1;
    int _touchSchemeIndex = -1;
};
