#pragma once
// The level's single-press commands beside the moves: undo (held, it walks
// back step after step), restart, hint and pause, on the keys and pad buttons
// the player chose (stored bindings), and on the HUD's touch buttons.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/input/InputActionAsset.h"
#include "game/input/ControlBindings.h"

namespace Ashgrove::Core {

class InputSystem;

class GameplayShortcuts : public Engine::Component {
public:
    static Engine::Ref<GameplayShortcuts> Get;

    // The action set of these commands for `bindings`: one map "Gameplay" with
    // the button actions "Undo", "Restart", "Hint" and "Pause".
    static std::unique_ptr<Engine::InputActionAsset> BuildActions(const ControlBindings& bindings);

    // The HUD's undo button, held down or let go.
    void SetUndoHeld(bool held) { _undoTouchHeld = held; }
    bool undoHeld() const;

    // Starts the level afresh; not after the win, not while a rewind runs and
    // not over a panel other than the game-over one.
    bool RestartLevel();
    // Set by whoever shows hints; called on the hint key, pad button and HUD button.
    std::function<void()> onHint;
    void RequestHint();

    // Rebuilds the action set from the stored bindings (after a rebinding).
    void ReloadBindings();

    Engine::InputActionAsset* actions() const { return _actions.get(); }
    const ControlBindings& bindings() const { return _bindings; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

private:
    InputSystem* Input() const;
    void ReleaseUndo();

    ControlBindings _bindings;
    std::unique_ptr<Engine::InputActionAsset> _actions;
    bool _undoTouchHeld = false;
    bool _undoWasHeld = false;
};

}  // namespace Ashgrove::Core
