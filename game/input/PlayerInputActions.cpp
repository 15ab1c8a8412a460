/*
 * Turns the JSON description into an engine action asset, with the player's own move keys written
 * in first if bindings are given, and looks up its three maps and their "Move" actions once. Most
 * other calls forward to that asset. The looked-up pointers lead into the asset, so they hold only
 * until Dispose hands it away. SetCallbacks on each map view swaps the single receiver of that
 * map's moves.
 */
#include "game/input/PlayerInputActions.h"

#include <stdexcept>
#include <string>

#include "engine/input/InputRuntime.h"

#include <nlohmann/json.hpp>

namespace {

// Throws with both names in the message, such as "Cannot find action 'Move' in map 'Player'", so
// construction fails at once and Move() never has a null pointer to dereference.
Engine::InputAction& FindActionOrThrow(Engine::InputActionMap& map, std::string_view name) {
    if (Engine::InputAction* a = map.FindAction(name)) return *a;
    throw std::runtime_error("Cannot find action '" + std::string(name) + "' in map '" + map.name() + "'");
}

}  // namespace

// Walks the rows in order, because a part does not name its composite: it belongs to the last
// composite row above it. Maps without a "WASD" composite, such as "PlayerTVOs", come out with
// their bindings unchanged.
std::string PlayerInputActions::AssetTextWith(const Ashgrove::Core::ControlBindings& bindings) {
    using Ashgrove::Core::ControlCommand;
    nlohmann::json j = nlohmann::json::parse(AssetText());
    for (auto& map : j["maps"]) {
        // Starts afresh for each map, so a WASD group at the end of one map cannot spill into the
        // next.
        bool inWasd = false;
        for (auto& b : map["bindings"]) {
            // A composite row opens a new group. "WASD" sets the flag and the next one, such as
            // "ControlGamePad", clears it, which protects the gamepad's own "up" and "down" parts
            // from being rewritten.
            if (b.value("isComposite", false)) {
                inWasd = b.value("name", "") == "WASD";
                continue;
            }
            if (!inWasd || !b.value("isPartOfComposite", false)) continue;
            const std::string part = b.value("name", "");
            // The comparison is case-sensitive and any other name counts as right, so the WASD
            // parts in the description must stay lower case.
            ControlCommand c = part == "up"     ? ControlCommand::MoveUp
                               : part == "down" ? ControlCommand::MoveDown
                               : part == "left" ? ControlCommand::MoveLeft
                                                : ControlCommand::MoveRight;
            // An empty key keeps the default. With "i" chosen for MoveUp, "<Keyboard>/w" becomes
            // "<Keyboard>/i"; the row's group is left alone, so it still belongs to the same
            // control scheme.
            if (!bindings.Get(c).key.empty()) b["path"] = "<Keyboard>/" + bindings.Get(c).key;
        }
    }
    return j.dump();
}

// The asset is built in the initialiser list, since every lookup in the body needs it.
PlayerInputActions::PlayerInputActions(const Ashgrove::Core::ControlBindings& bindings)
    : _asset(Engine::InputActionAsset::FromJson(AssetTextWith(bindings))) {
    _player = &_asset->FindActionMapOrThrow("Player");
    _playerMove = &FindActionOrThrow(*_player, "Move");
    _playerWeb = &_asset->FindActionMapOrThrow("PlayerWeb");
    _playerWebMove = &FindActionOrThrow(*_playerWeb, "Move");
    _playerTVOs = &_asset->FindActionMapOrThrow("PlayerTVOs");
    _playerTVOsMove = &FindActionOrThrow(*_playerTVOs, "Move");
    // A separate list of the actions, kept for begin() and end().
    _actions = _asset->actions();
}

// Same lookups on the unchanged text, so the keys are W, A, S and D.
PlayerInputActions::PlayerInputActions() : _asset(Engine::InputActionAsset::FromJson(AssetText())) {
    _player = &_asset->FindActionMapOrThrow("Player");
    _playerMove = &FindActionOrThrow(*_player, "Move");
    _playerWeb = &_asset->FindActionMapOrThrow("PlayerWeb");
    _playerWebMove = &FindActionOrThrow(*_playerWeb, "Move");
    _playerTVOs = &_asset->FindActionMapOrThrow("PlayerTVOs");
    _playerTVOsMove = &FindActionOrThrow(*_playerTVOs, "Move");
    _actions = _asset->actions();
}

PlayerInputActions::~PlayerInputActions() { Dispose(); }

// The list is emptied first, so a loop over a disposed set runs zero times. The map and action
// pointers are not reset. After an explicit Dispose the destructor comes here again, then with no
// asset left to pass on.
void PlayerInputActions::Dispose() {
    _actions.clear();
    Engine::InputRuntime::Retire(std::move(_asset));
}

// A disposed set has nothing left to switch; owners may still disable it
// while they shut down.
void PlayerInputActions::Enable() {
    if (_asset) _asset->Enable();
}
void PlayerInputActions::Disable() {
    if (_asset) _asset->Disable();
}
bool PlayerInputActions::Contains(const Engine::InputAction* action) const { return _asset && _asset->Contains(action); }

// From here to controlSchemes the asset is used without a null test, so these calls belong before
// Dispose.
std::optional<Engine::InputBinding> PlayerInputActions::bindingMask() const { return _asset->bindingMask(); }
void PlayerInputActions::bindingMask(std::optional<Engine::InputBinding> mask) { _asset->bindingMask(std::move(mask)); }
std::optional<std::vector<Engine::InputDevice*>> PlayerInputActions::devices() const { return _asset->devices(); }
void PlayerInputActions::devices(const std::optional<std::vector<Engine::InputDevice*>>& list) {
    _asset->devices(list);
}
const std::vector<Engine::InputControlScheme>& PlayerInputActions::controlSchemes() const {
    return _asset->controlSchemes();
}

// An index of -1 means not looked up yet, since 0 is a valid position. A negative result of the
// search throws before it can be used as an array index.
const Engine::InputControlScheme& PlayerInputActions::Scheme(int& cachedIndex, std::string_view name) {
    if (cachedIndex == -1) cachedIndex = _asset->FindControlSchemeIndex(name);
    if (cachedIndex < 0) throw std::runtime_error("Cannot find control scheme '" + std::string(name) + "'");
    return _asset->controlSchemes()[static_cast<size_t>(cachedIndex)];
}

// The name must match the spelling in the description text exactly.
const Engine::InputControlScheme& PlayerInputActions::MoseKeyboardScheme() {
    return Scheme(_moseKeyboardSchemeIndex, "MoseKeyboard");
}

const Engine::InputControlScheme& PlayerInputActions::TouchScheme() { return Scheme(_touchSchemeIndex, "Touch"); }

// The old receiver is detached before the new one is attached, so one move is not reported to
// both. Passing null only detaches. The handler keeps the raw pointer, so a receiver must be
// cleared here before it is destroyed.
void PlayerInputActions::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    PlayerInputActions& w = *_wrapper;
    if (w._playerActionsCallbackInterface) w._playerMoveCallbacks.Detach(*w._playerMove);
    w._playerActionsCallbackInterface = instance;
    if (instance) w._playerMoveCallbacks.Attach(*w._playerMove, [instance](const auto& c) { instance->OnMove(c); });
}

// Works on the web map's own receiver and callbacks, independent of those of Player.
void PlayerInputActions::PlayerWebActions::SetCallbacks(IPlayerWebActions* instance) const {
    PlayerInputActions& w = *_wrapper;
    if (w._playerWebActionsCallbackInterface) w._playerWebMoveCallbacks.Detach(*w._playerWebMove);
    w._playerWebActionsCallbackInterface = instance;
    if (instance)
        w._playerWebMoveCallbacks.Attach(*w._playerWebMove, [instance](const auto& c) { instance->OnMove(c); });
}

void PlayerInputActions::PlayerTVOsActions::SetCallbacks(IPlayerTVOsActions* instance) const {
    PlayerInputActions& w = *_wrapper;
    if (w._playerTVOsActionsCallbackInterface) w._playerTVOsMoveCallbacks.Detach(*w._playerTVOsMove);
    w._playerTVOsActionsCallbackInterface = instance;
    if (instance)
        w._playerTVOsMoveCallbacks.Attach(*w._playerTVOsMove, [instance](const auto& c) { instance->OnMove(c); });
}
