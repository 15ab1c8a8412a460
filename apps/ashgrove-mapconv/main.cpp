// ashgrove-mapconv: level images to colour maps, and a check of colour maps.
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tools/mapconv/MapConvCommand.h"

int main(int argc, char** argv) {
    // The checker prints the unreadable cells itself; the reader's own log
    // lines would repeat them on stderr.
    Engine::Log::SetEchoToStderr(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunMapConv(args, Engine::Resources::AssetsRoot() / "Resources", std::cout, std::cerr);
}
