/*
 * Builds the menu action set from its JSON text and keeps the pointers found there in four slots
 * of seven actions, one slot per map. The constructor parses the text, binds each slot by name and
 * then takes the flat action list; the map accessors read the slots later. Registering an
 * interface ties its seven methods to one slot's actions and replaces whatever was registered
 * there.
 */
#include "game/input/UiInput.h"

#include <stdexcept>
#include <string>

#include "engine/input/InputRuntime.h"

UiInput::UiInput() : _asset(Engine::InputActionAsset::FromJson(AssetText())) {
    // The position of a name here is the index that the accessors and the ops tables use, so the
    // three must change together. Index 2 is Right in this map but Back in the other three, which
    // also spell "UP" in capitals.
    BindSlot(0, "UiTvOs", {"Submit", "Start", "Right", "Left", "Up", "Down", "Back"});
    BindSlot(1, "UiWindows/Editor", {"Submit", "Start", "Back", "Right", "Left", "UP", "Down"});
    BindSlot(2, "UiWebgl", {"Submit", "Start", "Back", "Right", "Left", "UP", "Down"});
    BindSlot(3, "UiMobile", {"Submit", "Start", "Back", "Right", "Left", "UP", "Down"});
    _actions = _asset->actions();
}

UiInput::~UiInput() { Dispose(); }

void UiInput::BindSlot(size_t slot, std::string_view mapName, const std::array<std::string_view, 7>& actionNames) {
    MapSlot& s = _slots[slot];
    s.map = &_asset->FindActionMapOrThrow(mapName);
    for (size_t i = 0; i < actionNames.size(); ++i) {
        s.actions[i] = s.map->FindAction(actionNames[i]);
        if (!s.actions[i])
            throw std::runtime_error("Cannot find action '" + std::string(actionNames[i]) + "' in map '" +
                                     std::string(mapName) + "'");
    }
}

// The flat list is emptied first because its pointers lead into the asset. The slots keep theirs,
// which is why the accessors are off limits afterwards.
void UiInput::Dispose() {
    _actions.clear();
    Engine::InputRuntime::Retire(std::move(_asset));
}

// A disposed set has nothing left to switch; owners may still disable it
// while they shut down.
void UiInput::Enable() {
    if (_asset) _asset->Enable();
}
void UiInput::Disable() {
    if (_asset) _asset->Disable();
}
bool UiInput::Contains(const Engine::InputAction* action) const { return _asset && _asset->Contains(action); }

// These forwarders lack the null check that Enable, Disable and Contains make, so they need a set
// that is not yet disposed.
std::optional<Engine::InputBinding> UiInput::bindingMask() const { return _asset->bindingMask(); }
void UiInput::bindingMask(std::optional<Engine::InputBinding> mask) { _asset->bindingMask(std::move(mask)); }
std::optional<std::vector<Engine::InputDevice*>> UiInput::devices() const { return _asset->devices(); }
void UiInput::devices(const std::optional<std::vector<Engine::InputDevice*>>& list) { _asset->devices(list); }
const std::vector<Engine::InputControlScheme>& UiInput::controlSchemes() const { return _asset->controlSchemes(); }

void UiInput::UiTvOsActions::SetCallbacks(IUiTvOsActions* instance) const {
    MapSlot& s = *_slot;
    // A non-null callbackInterface means all seven callbacks are attached, so the old ones come
    // off before new ones go on. Passing null only detaches.
    if (s.callbackInterface)
        for (size_t i = 0; i < 7; ++i) s.callbacks[i].Detach(*s.actions[i]);
    s.callbackInterface = instance;
    if (!instance) return;
    using Op = void (IUiTvOsActions::*)(const UiCallbackContext&);
    static constexpr Op ops[7] = {&IUiTvOsActions::OnSubmit, &IUiTvOsActions::OnStart, &IUiTvOsActions::OnRight,
                                  &IUiTvOsActions::OnLeft,   &IUiTvOsActions::OnUp,    &IUiTvOsActions::OnDown,
                                  &IUiTvOsActions::OnBack};
    for (size_t i = 0; i < 7; ++i) {
        Op op = ops[i];
        s.callbacks[i].Attach(*s.actions[i], [instance, op](const UiCallbackContext& c) { (instance->*op)(c); });
    }
}

void UiInput::SetMenuCallbacks(MapSlot& s, const void* key, IUiMenuActions* instance) {
    if (s.callbackInterface)
        for (size_t i = 0; i < 7; ++i) s.callbacks[i].Detach(*s.actions[i]);
    s.callbackInterface = key;
    if (!instance) return;
    using Op = void (IUiMenuActions::*)(const UiCallbackContext&);
    // Same order as the names bound for slots 1 to 3: ops[2] is OnBack and meets actions[2],
    // "Back".
    static constexpr Op ops[7] = {&IUiMenuActions::OnSubmit, &IUiMenuActions::OnStart, &IUiMenuActions::OnBack,
                                  &IUiMenuActions::OnRight,  &IUiMenuActions::OnLeft,  &IUiMenuActions::OnUP,
                                  &IUiMenuActions::OnDown};
    for (size_t i = 0; i < 7; ++i) {
        Op op = ops[i];
        s.callbacks[i].Attach(*s.actions[i], [instance, op](const UiCallbackContext& c) { (instance->*op)(c); });
    }
}
