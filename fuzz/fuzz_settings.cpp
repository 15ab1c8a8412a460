// The stored settings file, opened as the game opens it at start: it is
// read per key, set aside or left alone, never a crash, and what is kept
// is written back as a file that reads the same.
#include <fstream>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/settings/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLogs();
    const auto dir = Fuzz::ScratchDir() / "settings";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    const auto file = dir / "settings.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Engine::SettingsStore store;
    store.Open(file);
    // What was kept writes itself out as a document that reads back alike.
    const std::string kept = store.ToJson();
    Engine::SettingsStore again;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << kept;
    if (!again.Open(file)) std::abort();
    if (again.ToJson() != kept) std::abort();
    return 0;
}
