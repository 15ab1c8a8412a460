#pragma once
// The move history of the running level and the full rewind. The history is
// static: it outlives scenes and is emptied whenever a commands manager is
// created, that is at every start of the "Gameplay" scene.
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

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine RewindCommands(Engine::Ref<PlayerMovement> playerMovement, std::function<void()> onComplete);
    static std::vector<std::shared_ptr<Command>>& Movements();
};

}  // namespace Ashgrove::Core
