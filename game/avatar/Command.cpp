/*
 * Runs a move as one step of the player and takes it back by running its paired opposite. An
 * accepted step that is to be saved enters the history; an undo runs the opposite unsaved,
 * restores a body part and drops the newest entry. Completion passes back through
 * OnExecutionComplete, which frees the direction before telling the caller.
 */
#include "game/avatar/Command.h"

#include "game/avatar/AvatarGeneralManager.h"
#include "game/avatar/BodyDestruction.h"
#include "game/avatar/CommandsManager.h"
#include "game/avatar/PlayerMovement.h"
#include "game/avatar/SoundsMovementManager.h"

namespace Ashgrove::Core {

void Command::ExecuteDirection(MovementDirection dir, PlayerMovement& playerMovement, bool needToBeSaved,
                               std::function<void()> onCommandComplete, float timeForDisplacement) {
    // Must be set before Move: a refused step completes inside that call, and setting the flag
    // afterwards would leave the direction busy for good.
    isExecuting = true;
    // The completion may outlive this call (it runs when the step ends), so it
    // keeps the command alive rather than pointing at it.
    std::shared_ptr<Command> self = shared_from_this();
    bool started = playerMovement.Move(
        dir, [self, done = std::move(onCommandComplete)] { self->OnExecutionComplete(done); }, timeForDisplacement);
    if (started && needToBeSaved) {
        if (SoundsMovementManager::Get) SoundsMovementManager::Get->MovementStarted(false);
        CommandsManager::AddCommand(self);
    }
}

void Command::Undo(PlayerMovement& playerMovement, std::function<void()> onCommandComplete, float timeForDisplacement) {
    if (auto* coordinator = Ashgrove::Avatar::AvatarGeneralManager::Get.get()) coordinator->IsReverseCommand();
    std::shared_ptr<Command> self = shared_from_this();
    if (Command* reverse = ReverseCommand())
        reverse->Execute(
            playerMovement, false, [self, done = std::move(onCommandComplete)] { self->OnExecutionComplete(done); },
            timeForDisplacement);
    // The part returns and the entry goes without waiting for the reverse step, even if that step
    // is refused.
    if (Ashgrove::Avatar::BodyDestruction::Instance) Ashgrove::Avatar::BodyDestruction::Instance->ReconstructBodyPart();
    if (SoundsMovementManager::Get) SoundsMovementManager::Get->MovementStarted(true);
    CommandsManager::RemoveLastCommand();
}

void Command::OnExecutionComplete(const std::function<void()>& onCommandComplete) {
    isExecuting = false;
    if (onCommandComplete) onCommandComplete();
}

}  // namespace Ashgrove::Core
