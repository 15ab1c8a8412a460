#pragma once
// Every move is a command. One instance exists per direction and level, so
// the busy flag belongs to a direction, and the history holds these shared
// instances: the reverse test compares identity.
#include <functional>
#include <memory>

#include "game/avatar/MovementDirection.h"

class PlayerMovement;

namespace Ashgrove::Core {

class Command : public std::enable_shared_from_this<Command> {
public:
    virtual ~Command() = default;

    Command* ReverseCommand() const { return _reverse.lock().get(); }
    void SetReverseCommand(const std::shared_ptr<Command>& reverse) { _reverse = reverse; }
    bool IsExecuting() const { return isExecuting; }

    virtual void Execute(PlayerMovement& playerMovement, bool needToBeSaved, std::function<void()> onCommandComplete,
                         float timeForDisplacement) = 0;
    // Undoes this command, which must be the newest entry of the history.
    void Undo(PlayerMovement& playerMovement, std::function<void()> onCommandComplete, float timeForDisplacement);
    void OnExecutionComplete(const std::function<void()>& onCommandComplete);
    void Restore() { isExecuting = false; }

    virtual MovementDirection Direction() const = 0;

protected:
    // Shared by the four moves: step, and record the step when it was accepted.
    void ExecuteDirection(MovementDirection dir, PlayerMovement& playerMovement, bool needToBeSaved,
                          std::function<void()> onCommandComplete, float timeForDisplacement);

    bool isExecuting = false;

private:
    // Weak: the two commands of a pair point at each other.
    std::weak_ptr<Command> _reverse;
};

class MoveForward : public Command {
public:
    void Execute(PlayerMovement& pm, bool needToBeSaved, std::function<void()> done, float time) override {
        ExecuteDirection(MovementDirection::Forward, pm, needToBeSaved, std::move(done), time);
    }
    MovementDirection Direction() const override { return MovementDirection::Forward; }
};

class MoveBackward : public Command {
public:
    void Execute(PlayerMovement& pm, bool needToBeSaved, std::function<void()> done, float time) override {
        ExecuteDirection(MovementDirection::Backward, pm, needToBeSaved, std::move(done), time);
    }
    MovementDirection Direction() const override { return MovementDirection::Backward; }
};

class MoveLeft : public Command {
public:
    void Execute(PlayerMovement& pm, bool needToBeSaved, std::function<void()> done, float time) override {
        ExecuteDirection(MovementDirection::Left, pm, needToBeSaved, std::move(done), time);
    }
    MovementDirection Direction() const override { return MovementDirection::Left; }
};

class MoveRight : public Command {
public:
    void Execute(PlayerMovement& pm, bool needToBeSaved, std::function<void()> done, float time) override {
        ExecuteDirection(MovementDirection::Right, pm, needToBeSaved, std::move(done), time);
    }
    MovementDirection Direction() const override { return MovementDirection::Right; }
};

}  // namespace Ashgrove::Core
