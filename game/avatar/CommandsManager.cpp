/*
 * Keeps the stack of steps taken in a level and can play it back to the start. The static calls go
 * through Movements, which picks the history of the running world's manager, while isRewinding is
 * one flag shared by all managers. A rewind undoes the newest entry, waits until that pair of
 * commands is idle and repeats until the stack is empty.
 */
#include "game/avatar/CommandsManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/avatar/PlayerMovement.h"

namespace Ashgrove::Core {

Engine::Ref<CommandsManager> CommandsManager::Instance;
bool CommandsManager::isRewinding = false;

CommandsManager* CommandsManager::Current() {
    Engine::World* world = Engine::World::Current();
    CommandsManager* latest = Instance.get();
    // The manager that woke last may belong to another world, so it is used only if its world is
    // the running one or no world runs.
    if (latest && (!world || &latest->world() == world)) return latest;
    return world ? world->FindObjectOfType<CommandsManager>() : nullptr;
}

std::vector<std::shared_ptr<Command>>& CommandsManager::Movements() {
    // Without a commands manager nothing is recorded: moves made then belong
    // to no level.
    static std::vector<std::shared_ptr<Command>> none;
    CommandsManager* current = Current();
    if (!current) {
        none.clear();
        return none;
    }
    return current->_movementsCommandsEntered;
}

const std::vector<std::shared_ptr<Command>>& CommandsManager::History() { return Movements(); }

void CommandsManager::Awake() {
    Instance = this;
    _movementsCommandsEntered.clear();
    // A rewind cut short by a scene change would otherwise block every move of
    // the next level.
    isRewinding = false;
}

void CommandsManager::OnDestroy() {
    // An older manager destroyed after a newer one woke must not end the newer one's rewind.
    if (Instance.get() == this || !Instance) isRewinding = false;
}

Command* CommandsManager::GetLastCommand() { return Movements().empty() ? nullptr : Movements().back().get(); }

int CommandsManager::GetCommandsEntered() { return static_cast<int>(Movements().size()); }

void CommandsManager::AddCommand(std::shared_ptr<Command> commandToAdd) { Movements().push_back(std::move(commandToAdd)); }

void CommandsManager::RemoveLastCommand() {
    if (!Movements().empty()) Movements().pop_back();
}

bool CommandsManager::IsLastCommandReverse(const Command* commandToCompare) {
    // After a Left, pressing Right matches Left's reverse and counts as an undo. The null test
    // keeps a missing reverse from matching a null command.
    return !Movements().empty() && commandToCompare && Movements().back()->ReverseCommand() == commandToCompare;
}

void CommandsManager::StartRewindCommands(PlayerMovement& playerMovement, std::function<void()> onComplete) {
    isRewinding = true;
    StartRoutine(RewindCommands(Engine::Ref<PlayerMovement>(&playerMovement), std::move(onComplete)));
}

Engine::Routine CommandsManager::RewindCommands(Engine::Ref<PlayerMovement> playerMovement,
                                                std::function<void()> onComplete) {
    // An undo raises the flag of the opposite command, so both of the pair must be idle.
    auto busy = [](const std::shared_ptr<Command>& c) {
        Command* reverse = c->ReverseCommand();
        return c->IsExecuting() || (reverse && reverse->IsExecuting());
    };
    // A step may still be under way when the rewind starts; the first wait lets it finish.
    std::shared_ptr<Command> last = Movements().empty() ? nullptr : Movements().back();
    while (!Movements().empty()) {
        while (last && busy(last)) co_await Engine::WaitNextFrame();
        if (!playerMovement) break;
        // This copy keeps the command alive after Undo drops its entry, so it can still be polled.
        // Forward, Forward, Left plays back as Right, Backward, Backward.
        last = Movements().back();
        last->Undo(*playerMovement, [] { Engine::Log::Info("Done rewind step"); }, 0.25f);
        while (busy(last)) co_await Engine::WaitNextFrame();
    }
    if (playerMovement) {
        playerMovement->ResetRotation();
        isRewinding = false;
        playerMovement->StopWalking();
    } else {
        // The flag must fall on this path too, or input would stay blocked.
        isRewinding = false;
    }
    if (auto* coordinator = Ashgrove::Avatar::AvatarGeneralManager::Get.get())
        coordinator->SetStatus(AnimationState::IDLE);
    if (onComplete) onComplete();
}

}  // namespace Ashgrove::Core
