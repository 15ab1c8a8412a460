#pragma once
// Shared by the fuzz targets: quiet logs, and a scratch folder per process.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Fuzz {

// The readers log every problem they meet; printing each would make the
// fuzzer spend its time on the terminal.
void QuietLogs();

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A folder of this process's own, made once and removed when the process exits.
const std::filesystem::path& ScratchDir();

}  // namespace Fuzz
