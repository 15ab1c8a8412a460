/*
 * Turns the stored bindings into an action set and polls it. Awake builds the set, enabling and
 * disabling the component switches it on and off, and ReloadBindings swaps it after a rebinding.
 * Undo is handled on the physics steps because it repeats while held; restart, hint and pause are
 * single presses and are read once per frame. The HUD's undo button shares the same path through a
 * flag that undoHeld combines with the action.
 */
#include "game/input/GameplayShortcuts.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputRuntime.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/avatar/CommandsManager.h"
#include "game/avatar/InputSystem.h"
#include "game/avatar/PlayerMovement.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/LevelMenuMgr.h"
#include "game/ui/MenuFlow.h"

namespace Ashgrove::Core {

Engine::Ref<GameplayShortcuts> GameplayShortcuts::Get;

std::unique_ptr<Engine::InputActionAsset> GameplayShortcuts::BuildActions(const ControlBindings& bindings) {
    using nlohmann::json;
    json actions = json::array(), list = json::array();
    // Moves and Overview are not part of this set.
    const std::pair<ControlCommand, const char*> commands[] = {{ControlCommand::Undo, "Undo"},
                                                               {ControlCommand::Restart, "Restart"},
                                                               {ControlCommand::Hint, "Hint"},
                                                               {ControlCommand::Pause, "Pause"}};
    for (auto [command, name] : commands) {
        actions.push_back({{"name", name}, {"type", "Button"}});
        const ControlBinding& b = bindings.Get(command);
        // Bindings of one command name the same action, so any of them triggers it. Undo by
        // default gets "<Keyboard>/z", "<Keyboard>/backspace" and "<Gamepad>/buttonWest".
        if (!b.key.empty()) list.push_back({{"path", "<Keyboard>/" + b.key}, {"action", name}});
        for (const std::string& fixed : ControlBindings::FixedKeys(command))
            if (fixed != "escape")  // the menus answer Escape themselves
                list.push_back({{"path", "<Keyboard>/" + fixed}, {"action", name}});
        if (!b.pad.empty()) list.push_back({{"path", "<Gamepad>/" + b.pad}, {"action", name}});
    }
    json asset = {{"name", "GameplayActions"},
                  {"maps", json::array({{{"name", "Gameplay"}, {"actions", actions}, {"bindings", list}}})}};
    return Engine::InputActionAsset::FromJson(asset.dump());
}

void GameplayShortcuts::Awake() {
    Get = this;
    _bindings = ControlBindings::Load();
    try {
        _actions = BuildActions(_bindings);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("Gameplay shortcuts could not be built: ") + e.what());
        // The level stays playable on the default controls when the stored ones cannot be turned
        // into actions.
        _actions = BuildActions(ControlBindings());
    }
}

void GameplayShortcuts::ReloadBindings() {
    // The old set is taken out first, because Awake assigns `_actions` and would otherwise destroy
    // it on the spot. It is disabled before the new one exists, so the two never listen together,
    // and is handed to the input runtime at the end.
    std::unique_ptr<Engine::InputActionAsset> old = std::move(_actions);
    if (old) old->Disable();
    Awake();
    // Awake builds the set but does not switch it on, and OnEnable does not run again for a
    // component that is already enabled.
    if (_actions && enabled() && gameObject().activeInHierarchy()) _actions->Enable();
    if (old) Engine::InputRuntime::Retire(std::move(old));
}

void GameplayShortcuts::OnEnable() {
    if (_actions) _actions->Enable();
}

void GameplayShortcuts::OnDisable() {
    if (_actions) _actions->Disable();
}

void GameplayShortcuts::OnDestroy() {
    if (_actions) _actions->Disable();
}

InputSystem* GameplayShortcuts::Input() const { return GetComponent<InputSystem>(); }

bool GameplayShortcuts::undoHeld() const {
    Engine::InputAction* undo = _actions ? _actions->FindAction("Gameplay/Undo") : nullptr;
    // Either source is enough: letting go of the key while the touch button is still down keeps
    // the undo going.
    return _undoTouchHeld || (undo && undo->IsPressed());
}

void GameplayShortcuts::FixedUpdate() {
    // Like a held direction: one step back on every physics step the busy
    // checks let through.
    if (undoHeld()) {
        if (InputSystem* input = Input()) input->UndoLastStep();
        // Remembers the hold so that the first physics step after it runs ReleaseUndo, once.
        _undoWasHeld = true;
    } else if (_undoWasHeld) {
        ReleaseUndo();
    }
}

void GameplayShortcuts::ReleaseUndo() {
    _undoWasHeld = false;
    // Ends a hold as a released direction would: walking stops first, then the listeners are told.
    if (InputSystem* input = Input()) {
        if (input->playerMovement) input->playerMovement->StopWalking();
        input->OnInputReleased.Invoke();
    }
}

void GameplayShortcuts::Update() {
    if (!_actions) return;
    // WasPressedThisFrame is true for a single frame, so it is read here; a physics step may run
    // several times in a frame or not at all.
    if (auto* restart = _actions->FindAction("Gameplay/Restart"); restart && restart->WasPressedThisFrame())
        RestartLevel();
    if (auto* hint = _actions->FindAction("Gameplay/Hint"); hint && hint->WasPressedThisFrame()) RequestHint();
    if (auto* pause = _actions->FindAction("Gameplay/Pause"); pause && pause->WasPressedThisFrame()) {
        auto* menus = Ashgrove::Level::UI::LevelMenuMgr::Get();
        // Pause goes through the HUD's own button, so the shortcut does what a click does, and
        // nothing happens while that button is hidden or play is halted.
        if (menus && menus->_pauseButton && menus->_pauseButton->activeInHierarchy() && GameManager::Get &&
            GameManager::Get->IsPlaying)
            if (auto* button = menus->_pauseButton->GetComponent<Engine::Button>()) button->Press();
    }
}

void GameplayShortcuts::RequestHint() {
    if (onHint) onHint();
}

bool GameplayShortcuts::RestartLevel() {
    GameManager* gm = GameManager::Get.get();
    if (!gm) return false;
    if (LevelManager::Get && LevelManager::Get->AlreadyWin()) return false;
    if (CommandsManager::isRewinding) return false;
    auto* menus = Ashgrove::Level::UI::LevelMenuMgr::Get();
    const bool gameOverShown = menus && menus->_gameOverMenu && menus->_gameOverMenu->activeInHierarchy();
    // Play is normally required, but the game-over panel is let through because restarting is what
    // it offers.
    if (!gm->IsPlaying && !gameOverShown) return false;
    Engine::Log::Info("Level restarted");
    // The time scale is global, so a slowed or stopped one would carry over into the restarted
    // level.
    Engine::Time::SetTimeScale(1.f);
    if (SoundManager* sound = SoundManager::Get()) sound->Play();
    Ashgrove::Level::UI::MenuFlow::ResetCurrentLevel();
    return true;
}

}  // namespace Ashgrove::Core
