#pragma once
// The move history of the running level and the full rewind. Each world's
// commands manager keeps the history of its own level, so a new "Gameplay"
// scene starts with an empty one and two worlds (a test beside a replay, a
// level tool playing several levels) never share moves. The static calls
// reach the commands manager of the world that runs now.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/avatar/Command.h"

class PlayerMovement;

namespace Ashgrove::Core {

class CommandsManager : public Engine::Component {
public:
    static Engine::Ref<CommandsManager> Instance;
    static bool isRewinding;

    static Command* GetLastCommand();
    static int GetCommandsEntered();
    static void AddCommand(std::shared_ptr<Command> commandToAdd);
    static void RemoveLastCommand();
    static bool IsLastCommandReverse(const Command* commandToCompare);
    // Oldest first; for reports and tests.
    static const std::vector<std::shared_ptr<Command>>& History();

    void StartRewindCommands(PlayerMovement& playerMovement, std::function<void()> onComplete);
    // This level's history, oldest first, whichever world runs now.
    const std::vector<std::shared_ptr<Command>>& Entered() const { return _movementsCommandsEntered; }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine RewindCommands(Engine::Ref<PlayerMovement> playerMovement, std::function<void()> onComplete);
    // The commands manager of the current world, or null.
    static CommandsManager* Current();
    static std::vector<std::shared_ptr<Command>>& Movements();

    std::vector<std::shared_ptr<Command>> _movementsCommandsEntered;
};

}  // namespace Ashgrove::Core
