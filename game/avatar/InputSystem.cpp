/*
 * Turns the move keys and the first touch into steps of the player. Key events and Update only
 * gather state, and FixedUpdate feeds it to CheckMoveInput, though a performed key event also goes
 * there at once. From there LaunchInput filters by allowed direction, DecideAction drops input
 * while a step or rewind runs, and CommandPressed chooses between a new move and an undo. A held
 * press repeats this path, so the refusal fields remember what it has already met.
 */
#include "game/avatar/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/ExtendedTouch.h"
#include "engine/ui/UiScreen.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/avatar/CommandsManager.h"
#include "game/avatar/MoveBump.h"
#include "game/avatar/PlayerMovement.h"
#include "game/flow/GameManager.h"
#include "game/input/ControlBindings.h"

namespace Ashgrove::Core {

using Engine::Vector2;

namespace {
// LaunchInput finds these by exact equality, so directions passed to it must be these very values.
const Vector2 kLeft(-1.f, 0.f), kRight(1.f, 0.f), kUp(0.f, 1.f), kDown(0.f, -1.f);
// How far a finger travels before a drag is a swipe: 70 pixels on a phone of
// the 160-pixels-per-inch baseline, the same length on the glass elsewhere.
constexpr float kSwipeMillimetres = 70.f * 25.4f / 160.f;
}

InputSystem::InputSystem() {
    EnableInputs(true, true, true, true);
    try {
        // The move keys the player chose (W, A, S, D unless rebound).
        inputActions = std::make_unique<PlayerInputActions>(ControlBindings::Load());
    } catch (const std::exception& e) {
        // If even the default keys fail, inputActions stays null; its users test for that, and
        // touch still works.
        Engine::Log::Warning(std::string("The chosen move keys could not be used, so W, A, S and D move: ") + e.what());
        try {
            inputActions = std::make_unique<PlayerInputActions>();
        } catch (const std::exception& e2) {
            Engine::Log::Warning(std::string("Player input actions could not be built: ") + e2.what());
        }
    }
    SubscribeMove();
}

InputSystem::~InputSystem() {
    if (inputActions) inputActions->Disable();
}

void InputSystem::SubscribeMove() {
    if (!inputActions) return;
    // The performed event has two listeners: one launches a move at once, the other stores the
    // value so that FixedUpdate repeats it while the key is held.
    Engine::InputAction& move = inputActions->Player.Move();
    using Context = Engine::InputAction::CallbackContext;
    // The listeners die with the action set, which this component owns.
    move.performed.AddListener(this, [this](const Context& c) { CheckMoveInput(c.ReadValue<Vector2>()); });
    move.started.AddListener(this, [this](const Context& c) { Move_started(c.ReadValue<Vector2>()); });
    move.performed.AddListener(this, [this](const Context& c) { Move_performed(c.ReadValue<Vector2>()); });
    move.canceled.AddListener(this, [this](const Context& c) { Move_canceled(c.ReadValue<Vector2>()); });
}

void InputSystem::OnEnable() {
    if (inputActions) inputActions->Enable();
    Engine::ExtendedTouch::Enable();
}

void InputSystem::OnDisable() {
    if (inputActions) inputActions->Disable();
    Engine::ExtendedTouch::Disable();
}

void InputSystem::EnableInputs(bool left, bool right, bool up, bool down) {
    // Replaces the whole set rather than adding to it: passing true for right alone leaves kRight
    // as the only direction accepted.
    _directionsEnabled.clear();
    if (left) _directionsEnabled.push_back(kLeft);
    if (right) _directionsEnabled.push_back(kRight);
    if (up) _directionsEnabled.push_back(kUp);
    if (down) _directionsEnabled.push_back(kDown);
}

// These members own the four commands, since a pair refers to each other weakly. Undo is
// recognised by identity, so the history must hold these same instances.
void InputSystem::CreateCommands() {
    _buttonW = std::make_shared<MoveForward>();
    _buttonS = std::make_shared<MoveBackward>();
    _buttonA = std::make_shared<MoveLeft>();
    _buttonD = std::make_shared<MoveRight>();
    _buttonW->SetReverseCommand(_buttonS);
    _buttonS->SetReverseCommand(_buttonW);
    _buttonA->SetReverseCommand(_buttonD);
    _buttonD->SetReverseCommand(_buttonA);
    for (auto* c : {&_buttonW, &_buttonS, &_buttonA, &_buttonD}) (*c)->Restore();
}

void InputSystem::Start() { CreateCommands(); }

void InputSystem::Awake() {
    if (GameManager::Get)
        GameManager::Get->StartGame.AddListener(this, [self = Engine::Ref<InputSystem>(this)] {
            if (!self) return;
            self->inputsUsed = 0;
            self->inputLog.clear();
        });
}

void InputSystem::OnDestroy() {
    if (GameManager::Get) GameManager::Get->StartGame.RemoveListeners(this);
}

bool InputSystem::UndoLastStep() {
    if (!GameManager::Get || !GameManager::Get->IsPlaying) return false;
    Command* last = CommandsManager::GetLastCommand();
    if (!last) return false;
    // After a Forward step the reverse is _buttonS, so that command is launched with kDown and
    // CommandPressed then sees it as an undo. True means the launch was made; the later checks may
    // still drop it.
    Command* reverse = last->ReverseCommand();
    const std::pair<const std::shared_ptr<Command>*, Vector2> moves[] = {
        {&_buttonW, kUp}, {&_buttonS, kDown}, {&_buttonA, kLeft}, {&_buttonD, kRight}};
    for (const auto& [command, direction] : moves)
        if (*command && command->get() == reverse) {
            LaunchInput(*command, direction);
            return true;
        }
    return false;
}

void InputSystem::Move_started(Vector2 value) {
    // FixedUpdate does not act on this phase; a held key repeats only once the phase is moving.
    _inputPhase = inputPhase::starMovement;
    movement = value;
}

void InputSystem::Move_performed(Vector2 value) {
    _inputPhase = inputPhase::moving;
    movement = value;
}

void InputSystem::Move_canceled(Vector2 value) {
    _inputPhase = inputPhase::endMovement;
    movement = value;
    PressReleased();
}

void InputSystem::Update() {
    const std::vector<Engine::Touch>& touches = Engine::ExtendedTouch::activeTouches();
    if (touches.empty()) {
        // A pending end is left standing here, because FixedUpdate may not have handled it yet.
        _touchDown = false;
        return;
    }
    const Engine::Touch& t = touches.front();
    if (glm::length(t.delta) > 0.f) {
        // Small drags add up across frames, so a slow swipe counts as much as a fast one.
        meanDrag += t.delta;
        if (glm::length(meanDrag) > Engine::UiScreen::MillimetresToPixels(kSwipeMillimetres)) {
            startDragg = true;
            // At length 100 the 75 limit tests direction alone, and no more than one axis can pass
            // it. A drag 30 degrees off horizontal becomes (86.6, 50) and then (86.6, 0); at 45
            // degrees both parts are 70.7 and nothing moves.
            moveValue = glm::normalize(meanDrag) * 100.f;
            // Only a swipe within about 41 degrees of an axis picks that axis.
            if (std::abs(moveValue.x) < 75.f) moveValue.x = 0.f;
            if (std::abs(moveValue.y) < 75.f) moveValue.y = 0.f;
        }
    }
    if (t.phase == Engine::TouchPhase::Ended || t.phase == Engine::TouchPhase::Canceled) {
        _touchEndPending = true;
        // Stays set until a physics step handles the end, even if another touch ends normally in
        // between.
        _touchCanceled = _touchCanceled || t.phase == Engine::TouchPhase::Canceled;
        _touchDown = false;
    } else {
        _touchDown = true;
    }
}

void InputSystem::FixedUpdate() {
    if (_inputPhase == inputPhase::moving) {
        startDragg = true;
        CheckMoveInput(movement);
    }
    // Handled in one physics step and then cleared, so letting go stops the walk once.
    if (_inputPhase == inputPhase::endMovement) {
        if (playerMovement) playerMovement->StopWalking();
        _inputPhase = inputPhase::noMovement;
    }
    if (!_touchDown && !_touchEndPending) return;
    if (_touchEndPending) {
        _touchEndPending = false;
        // A touch that ends keeps a drag too short to count for the next
        // one; a canceled touch leaves nothing behind.
        if (startDragg || _touchCanceled) {
            moveValue = Vector2(0.f);
            startDragg = false;
            meanDrag = Vector2(0.f);
        }
        _touchCanceled = false;
        PressReleased();
        // The swipe has been cleared above, so this call reads as a release; with moveValue still
        // set it would launch one more step.
        CheckMoveInput(Vector2(0.f));
        if (playerMovement) playerMovement->StopWalking();
        return;
    }
    // While the finger is down only moveValue can steer, so a held swipe keeps repeating its
    // direction.
    CheckMoveInput(Vector2(0.f));
}

void InputSystem::CheckMoveInput(Vector2 direction) {
    if (!GameManager::Get || !GameManager::Get->IsPlaying) return;
    // A swipe outranks the keys for as long as it lasts.
    Vector2 d = glm::length(moveValue) != 0.f ? moveValue : direction;
    if (glm::length(d) == 0.f) PressReleased();
    // Dropping _pressing first means one press reports its release once.
    if (_pressing && glm::length(d) == 0.f) {
        _pressing = false;
        OnInputReleased.Invoke();
        return;
    }
    // The horizontal part is tested first, so a diagonal of (0.7, 0.7) moves right.
    if (d.x != 0.f) {
        if (d.x > 0.f)
            LaunchInput(_buttonD, kRight);
        else
            LaunchInput(_buttonA, kLeft);
        _pressing = true;
        return;
    }
    if (d.y == 0.f) return;
    // Inversion swaps command and direction together: a y of 1 then launches _buttonS with kDown,
    // and the allowed directions are checked after the swap.
    const bool invert = GameManager::Get->InvertYAxis;
    if (d.y > 0.f) {
        if (invert)
            LaunchInput(_buttonS, kDown);
        else
            LaunchInput(_buttonW, kUp);
    } else {
        if (invert)
            LaunchInput(_buttonW, kUp);
        else
            LaunchInput(_buttonS, kDown);
    }
    _pressing = true;
}

void InputSystem::LaunchInput(const std::shared_ptr<Command>& command, Vector2 direction) {
    if (std::find(_directionsEnabled.begin(), _directionsEnabled.end(), direction) == _directionsEnabled.end()) return;
    // Raised ahead of the busy checks, so listeners also hear the repeats of a held press that
    // start no step.
    OnMove.Invoke(direction);
    // The undo this press asked for was refused and has been done already.
    if (_refusedHeld && _refusedWasUndo && direction == _refusedDirection) return;
    _launchDirection = direction;
    DecideAction(command);
}

void InputSystem::DecideAction(const std::shared_ptr<Command>& command) {
    if (CommandsManager::isRewinding) return;
    if (Command* last = CommandsManager::GetLastCommand()) {
        Command* reverse = last->ReverseCommand();
        if (last->IsExecuting() || (reverse && reverse->IsExecuting())) return;
    }
    // An undo drops its entry while the step still runs. With a single Forward undone the history
    // is already empty, and only this flag blocks the next input.
    if (_isHandlingCommand) return;
    CommandPressed(command);
}

void InputSystem::CommandPressed(const std::shared_ptr<Command>& command) {
    if (!command || !playerMovement) return;
    // Raised before the move, because a refused step clears it within the call and the test
    // further down reads that as a refusal.
    _isHandlingCommand = true;
    Engine::Ref<InputSystem> self(this);
    auto done = [self] {
        if (self) self->OnCommandDone();
    };
    // Asked before anything runs, as both branches change the history.
    const bool undo = CommandsManager::IsLastCommandReverse(command.get());
    if (undo) {
        // Walking back is an input too: one step and its undo make two.
        ++inputsUsed;
        inputLog.push_back(command->Direction());
        if (Ashgrove::Avatar::AvatarGeneralManager::Get) Ashgrove::Avatar::AvatarGeneralManager::Get->StepBack();
        // Hold the entry: the undo drops it from the history while it runs.
        std::shared_ptr<Command> last = CommandsManager::History().back();
        last->Undo(*playerMovement, done, 1.f);
    } else {
        const size_t before = CommandsManager::History().size();
        command->Execute(*playerMovement, true, done, 1.f);
        // A refused move completes at once and is not recorded: no input used.
        if (CommandsManager::History().size() > before) {
            ++inputsUsed;
            inputLog.push_back(command->Direction());
        }
    }
    // A refused step completes within the call; an accepted one runs on.
    if (!_isHandlingCommand) {
        MoveRefused(undo);
        return;
    }
    _refusedHeld = false;
    OnMoveTried.Invoke(_launchDirection, true);
}

void InputSystem::MoveRefused(bool wasUndo) {
    // Compared before the fields below are overwritten. Holding right against a wall bumps once
    // and stays silent on later tries; turning to another refused direction bumps again.
    const bool samePress = _refusedHeld && _refusedDirection == _launchDirection;
    _refusedWasUndo = wasUndo || (samePress && _refusedWasUndo);
    _refusedDirection = _launchDirection;
    _refusedHeld = true;
    if (samePress) return;
    if (playerMovement)
        if (auto* bump = playerMovement->GetComponent<MoveBump>()) bump->Bump(_launchDirection);
    OnMoveTried.Invoke(_launchDirection, false);
}

// These throw instead of returning a neutral value, so a call cannot pass for a player who pressed
// nothing.
Vector2 TouchInput::MoveDirection() { throw std::logic_error("TouchInput::MoveDirection is not implemented"); }
bool TouchInput::AcceptButton() { throw std::logic_error("TouchInput::AcceptButton is not implemented"); }
bool TouchInput::CancelButton() { throw std::logic_error("TouchInput::CancelButton is not implemented"); }
bool TouchInput::BackButton() { throw std::logic_error("TouchInput::BackButton is not implemented"); }

}  // namespace Ashgrove::Core
