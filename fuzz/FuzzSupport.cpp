#include "FuzzSupport.h"

#include <unistd.h>

#include "engine/core/Log.h"

namespace Fuzz {

void QuietLogs() {
    static const bool once = [] {
        Engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)once;
}

const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("ashgrove-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

}  // namespace Fuzz
