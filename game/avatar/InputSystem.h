#pragma once
// The game's own input component on "Systems": turns the "Move" action and
// touch swipes into the four move commands, deciding between a new move and
// an undo, and drops input while a step or a rewind runs or play is stopped.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/avatar/Command.h"
#include "game/avatar/MovementDirection.h"
#include "game/input/PlayerInputActions.h"

class PlayerMovement;

namespace Ashgrove::Core {

enum class inputPhase : int32_t { noMovement = 0, starMovement = 1, moving = 2, endMovement = 3 };

using MoveCallback = std::function<void(Engine::Vector2 direction)>;

class InputSystem : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<PlayerMovement> playerMovement;
    std::shared_ptr<Command> _buttonW;
    std::shared_ptr<Command> _buttonS;
    std::shared_ptr<Command> _buttonA;
    std::shared_ptr<Command> _buttonD;
    Engine::Event<> OnInputReleased;
    Engine::Event<Engine::Vector2> OnMove;
    // After a launch that reached the avatar: the direction, and whether its
    // step started (false: the tile refused it). A refusal is told once per
    // press, however long the press is held.
    Engine::Event<Engine::Vector2, bool> OnMoveTried;
    bool _isHandlingCommand = false;
    Engine::Vector2 moveValue{0.f};
    Engine::Vector2 meanDrag{0.f};
    bool startDragg = false;
    std::vector<Engine::Vector2> _directionsEnabled;
    bool _pressing = false;
    inputPhase _inputPhase = inputPhase::noMovement;
    Engine::Vector2 movement{0.f};
    std::unique_ptr<PlayerInputActions> inputActions;

    InputSystem();
    ~InputSystem() override;

    void EnableInputs(bool left, bool right, bool up, bool down);
    void OnCommandDone() { _isHandlingCommand = false; }

    // Listeners of the "Move" action, with the action's value.
    void Move_started(Engine::Vector2 value);
    void Move_performed(Engine::Vector2 value);
    void Move_canceled(Engine::Vector2 value);

    void CheckMoveInput(Engine::Vector2 direction);
    void LaunchInput(const std::shared_ptr<Command>& command, Engine::Vector2 direction);
    void DecideAction(const std::shared_ptr<Command>& command);
    void CommandPressed(const std::shared_ptr<Command>& command);

    // Walks the newest step back, exactly as the opposite move would: the
    // same allowed-direction and busy checks, the same undo. False when there
    // is nothing to undo or play is stopped.
    bool UndoLastStep();
    // Steps taken and undone this attempt (refused moves do not count); back
    // to 0 whenever the level starts or is restored.
    int inputsUsed = 0;
    // Every step taken and walked back this attempt, in order: the rules
    // model replays this to know the position. A refused move leaves nothing
    // (the scene may refuse while a key is still flying to its door, where the
    // model, which has no time, would already let the child through).
    std::vector<MovementDirection> inputLog;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void CreateCommands();
    void SubscribeMove();
    // The tile refused the launch just made (it completed at once).
    void MoveRefused(bool wasUndo);
    // The press that held a refusal has been let go.
    void PressReleased() { _refusedHeld = false; }

    // The direction of the launch under way, and the refusal the current
    // press met: an undo refused stays refused while the press is held, so
    // one press never undoes twice.
    Engine::Vector2 _launchDirection{0.f};
    bool _refusedHeld = false;
    bool _refusedWasUndo = false;
    Engine::Vector2 _refusedDirection{0.f};

    // The first touch as the last frames left it: its drag is added once per
    // frame, and its end is kept until a physics step has acted on it, so a
    // frame without a physics step loses neither.
    bool _touchDown = false;
    bool _touchEndPending = false;
    // The platform took the touch away (a call, a system gesture): its swipe
    // must not steer the next moves.
    bool _touchCanceled = false;
};

// A second input interface, kept as a placeholder: nothing calls it.
class IInput {
public:
    virtual ~IInput() = default;
    virtual Engine::Vector2 MoveDirection() = 0;
    virtual bool AcceptButton() = 0;
    virtual bool CancelButton() = 0;
    virtual bool BackButton() = 0;
};

class TouchInput : public Engine::Component, public IInput {
public:
    Engine::Vector2 MoveDirection() override;
    bool AcceptButton() override;
    bool CancelButton() override;
    bool BackButton() override;
};

}  // namespace Ashgrove::Core
