/*
 * Gives typed access to the menu actions and lets an object receive their callbacks. UiInput owns
 * the parsed asset, while its four public accessors hold only a pointer to a slot and look up the
 * map or action there at each call. The constructor fills the slots once. SetCallbacks goes from
 * the accessor to its slot, whose callback objects tie each action to one method of the interface.
 * After Dispose the accessors are out of use, but Enable, Disable, Contains and iteration still
 * work.
 */
#pragma once
// The menu action set: seven button actions in each of the maps "UiTvOs",
// "UiWindows/Editor", "UiWebgl" and "UiMobile". Built from the description
// text kept in the program; created disabled; no control schemes.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/InputActionAsset.h"
#include "game/input/ActionCallbacks.h"

using UiCallbackContext = Engine::InputAction::CallbackContext;

// Receiver for the "UiTvOs" map, with OnBack last as in that map's action list. It is separate
// from IUiMenuActions, whose order differs and whose upward method is spelled OnUP.
class IUiTvOsActions {
public:
    virtual ~IUiTvOsActions() = default;
    virtual void OnSubmit(const UiCallbackContext& context) = 0;
    virtual void OnStart(const UiCallbackContext& context) = 0;
    virtual void OnRight(const UiCallbackContext& context) = 0;
    virtual void OnLeft(const UiCallbackContext& context) = 0;
    virtual void OnUp(const UiCallbackContext& context) = 0;
    virtual void OnDown(const UiCallbackContext& context) = 0;
    virtual void OnBack(const UiCallbackContext& context) = 0;
};

// The operations of the desktop, web and phone maps, in their actions' order.
class IUiMenuActions {
public:
    virtual ~IUiMenuActions() = default;
    virtual void OnSubmit(const UiCallbackContext& context) = 0;
    virtual void OnStart(const UiCallbackContext& context) = 0;
    virtual void OnBack(const UiCallbackContext& context) = 0;
    virtual void OnRight(const UiCallbackContext& context) = 0;
    virtual void OnLeft(const UiCallbackContext& context) = 0;
    virtual void OnUP(const UiCallbackContext& context) = 0;
    virtual void OnDown(const UiCallbackContext& context) = 0;
};

// Three empty types over the same seven operations. Being distinct, they let the compiler reject a
// web receiver handed to the phone map's SetCallbacks.
class IUiWindowsEditorActions : public IUiMenuActions {};
class IUiWebglActions : public IUiMenuActions {};
class IUiMobileActions : public IUiMenuActions {};

class UiInput {
    struct MapSlot;

public:
    // Throws std::runtime_error when the description lacks a map or action.
    UiInput();
    ~UiInput();
    // Not copyable: the accessors point into this object's own _slots, so copied accessors would
    // still lead to the source object.
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    static std::string_view AssetText();

    // Null once disposed.
    Engine::InputActionAsset* asset() const { return _asset.get(); }
    // Destroys the parsed set; the accessors must not be used afterwards.
    void Dispose();

    void Enable();
    void Disable();
    bool Contains(const Engine::InputAction* action) const;
    // The list is taken once at construction and emptied by Dispose, so a disposed set gives an
    // empty range.
    std::vector<Engine::InputAction*>::const_iterator begin() const { return _actions.begin(); }
    std::vector<Engine::InputAction*>::const_iterator end() const { return _actions.end(); }

    std::optional<Engine::InputBinding> bindingMask() const;
    void bindingMask(std::optional<Engine::InputBinding> mask);
    std::optional<std::vector<Engine::InputDevice*>> devices() const;
    void devices(const std::optional<std::vector<Engine::InputDevice*>>& list);
    const std::vector<Engine::InputControlScheme>& controlSchemes() const;

    // What every map accessor offers besides its actions.
    class MapAccessor {
    public:
        Engine::InputActionMap& Get() const { return *_slot->map; }
        // Lets an accessor be passed wherever a map reference is expected.
        operator Engine::InputActionMap&() const { return Get(); }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }

    protected:
        explicit MapAccessor(MapSlot& slot) : _slot(&slot) {}
        // The index is not checked: it must be 0 to 6, in the order the constructor bound this
        // slot.
        Engine::InputAction& At(size_t i) const { return *_slot->actions[i]; }
        MapSlot* _slot;
    };

    class UiTvOsActions : public MapAccessor {
    public:
        explicit UiTvOsActions(UiInput& wrapper) : MapAccessor(wrapper._slots[0]) {}
        Engine::InputAction& Submit() const { return At(0); }
        Engine::InputAction& Start() const { return At(1); }
        Engine::InputAction& Right() const { return At(2); }
        Engine::InputAction& Left() const { return At(3); }
        Engine::InputAction& Up() const { return At(4); }
        Engine::InputAction& Down() const { return At(5); }
        Engine::InputAction& Back() const { return At(6); }
        void SetCallbacks(IUiTvOsActions* instance) const;
    };

    // The desktop, web and phone maps share one shape.
    template <typename Callbacks, size_t Slot>
    class MenuActions : public MapAccessor {
    public:
        explicit MenuActions(UiInput& wrapper) : MapAccessor(wrapper._slots[Slot]) {}
        Engine::InputAction& Submit() const { return At(0); }
        Engine::InputAction& Start() const { return At(1); }
        Engine::InputAction& Back() const { return At(2); }
        Engine::InputAction& Right() const { return At(3); }
        Engine::InputAction& Left() const { return At(4); }
        Engine::InputAction& UP() const { return At(5); }
        Engine::InputAction& Down() const { return At(6); }
        // The pointer goes in twice: once as the bare key that marks the slot as taken, once
        // converted to the shared interface through which the calls are made.
        void SetCallbacks(Callbacks* instance) const { SetMenuCallbacks(*_slot, instance, instance); }
    };
    using UiWindowsEditorActions = MenuActions<IUiWindowsEditorActions, 1>;
    using UiWebglActions = MenuActions<IUiWebglActions, 2>;
    using UiMobileActions = MenuActions<IUiMobileActions, 3>;

    // The accessors are initialised before the constructor body binds the slots. They store only a
    // slot's address, so the map and actions filled in later are seen through it.
    UiTvOsActions UiTvOs{*this};
    UiWindowsEditorActions UiWindowsEditor{*this};
    UiWebglActions UiWebgl{*this};
    UiMobileActions UiMobile{*this};

private:
    // One map's lookup results and its current registration. The map and action pointers are
    // borrowed from _asset; callbackInterface is null exactly while nothing is registered.
    struct MapSlot {
        Engine::InputActionMap* map = nullptr;
        std::array<Engine::InputAction*, 7> actions{};
        const void* callbackInterface = nullptr;
        std::array<ActionCallbacks, 7> callbacks;
    };

    // `key` identifies the registered object whatever interface it is seen through.
    static void SetMenuCallbacks(MapSlot& slot, const void* key, IUiMenuActions* instance);
    void BindSlot(size_t slot, std::string_view mapName, const std::array<std::string_view, 7>& actionNames);

    std::unique_ptr<Engine::InputActionAsset> _asset;
    std::vector<Engine::InputAction*> _actions;
    std::array<MapSlot, 4> _slots;
};
