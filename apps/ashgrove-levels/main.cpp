// ashgrove-levels: checks that every level can ship.
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/levels/LevelCheckCommand.h"

int main(int argc, char** argv) {
    Engine::Log::SetEchoToStderr(false);
    return RunLevelCheck(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
