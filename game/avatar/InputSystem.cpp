#include "game/avatar/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/avatar/CommandsManager.h"
#include "game/avatar/PlayerMovement.h"
#include "game/flow/GameManager.h"

namespace Ashgrove::Core {

using Engine::Vector2;

namespace {
const Vector2 kLeft(-1.f, 0.f), kRight(1.f, 0.f), kUp(0.f, 1.f), kDown(0.f, -1.f);
}

InputSystem::InputSystem() { EnableInputs(true, true, true, true); }

void InputSystem::EnableInputs(bool left, bool right, bool up, bool down) {
    _directionsEnabled.clear();
    if (left) _directionsEnabled.push_back(kLeft);
    if (right) _directionsEnabled.push_back(kRight);
    if (up) _directionsEnabled.push_back(kUp);
    if (down) _directionsEnabled.push_back(kDown);
}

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

void InputSystem::Move_started(Vector2 value) {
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
}

void InputSystem::FixedUpdate() {
    if (_inputPhase == inputPhase::moving) {
        startDragg = true;
        CheckMoveInput(movement);
    }
    if (_inputPhase == inputPhase::endMovement) {
        if (playerMovement) playerMovement->StopWalking();
        _inputPhase = inputPhase::noMovement;
    }
}

void InputSystem::CheckMoveInput(Vector2 direction) {
    if (!GameManager::Get || !GameManager::Get->IsPlaying) return;
    Vector2 d = glm::length(moveValue) != 0.f ? moveValue : direction;
    if (_pressing && glm::length(d) == 0.f) {
        _pressing = false;
        OnInputReleased.Invoke();
        return;
    }
    if (d.x != 0.f) {
        if (d.x > 0.f)
            LaunchInput(_buttonD, kRight);
        else
            LaunchInput(_buttonA, kLeft);
        _pressing = true;
        return;
    }
    if (d.y == 0.f) return;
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
    OnMove.Invoke(direction);
    DecideAction(command);
}

void InputSystem::DecideAction(const std::shared_ptr<Command>& command) {
    if (CommandsManager::isRewinding) return;
    if (Command* last = CommandsManager::GetLastCommand()) {
        Command* reverse = last->ReverseCommand();
        if (last->IsExecuting() || (reverse && reverse->IsExecuting())) return;
    }
    if (_isHandlingCommand) return;
    CommandPressed(command);
}

void InputSystem::CommandPressed(const std::shared_ptr<Command>& command) {
    if (!command || !playerMovement) return;
    _isHandlingCommand = true;
    Engine::Ref<InputSystem> self(this);
    auto done = [self] {
        if (self) self->OnCommandDone();
    };
    if (CommandsManager::IsLastCommandReverse(command.get())) {
        if (Ashgrove::Avatar::AvatarGeneralManager::Get) Ashgrove::Avatar::AvatarGeneralManager::Get->StepBack();
        // Hold the entry: the undo drops it from the history while it runs.
        std::shared_ptr<Command> last = CommandsManager::History().back();
        last->Undo(*playerMovement, done, 1.f);
    } else {
        command->Execute(*playerMovement, true, done, 1.f);
    }
}

}  // namespace Ashgrove::Core
