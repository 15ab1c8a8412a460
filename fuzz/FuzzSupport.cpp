#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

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
    // Never destroyed, so the clean-up at exit still has it whatever the order of static destructors.
    static const std::filesystem::path* const dir = [] {
        auto* d = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                            ("ashgrove-fuzz-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*d);
        // Every run would otherwise leave a folder behind in the temporary directory.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        return d;
    }();
    return *dir;
}

}  // namespace Fuzz
