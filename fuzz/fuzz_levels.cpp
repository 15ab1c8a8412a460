// The level records, read beside the shipped legend: every kept record and
// every link must be usable, and a chain may not lead outside the records.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/resources/Resources.h"
#include "game/level/LevelAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLogs();
    static const std::string legend =
        Engine::ReadFile(Engine::Resources::AssetsRoot() / "Data" / "mapsettings" / "Default.json").value_or("{}");
    LevelAssets assets;
    assets.LoadFromText(Fuzz::Bytes(data, size), {{"Default", legend}}, "levels.json");
    const auto levels = assets.Levels();
    for (const LevelSettings* level : levels) {
        if (assets.FindLevel(level->Number()) != level) std::abort();
        if (const LevelSettings* next = level->NextLevel())
            if (assets.FindLevel(next->Number()) != next) std::abort();
        (void)level->GetStarts(static_cast<float>(level->MaxTime3Stars()));
        (void)level->MapName();
    }
    return 0;
}
