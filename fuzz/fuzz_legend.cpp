// The map legends (map settings): a legend that is read answers every colour.
#include <cstdlib>

#include "FuzzSupport.h"
#include "game/level/LevelAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLogs();
    LevelAssets assets;
    assets.LoadFromText(R"({"levels":[{"number":1,"mapSettings":"Fuzzed"}]})", {{"Fuzzed", std::string(Fuzz::Bytes(data, size))}},
                        "levels.json");
    if (const MapGeneratorSettings* legend = assets.FindLegend("Fuzzed")) {
        for (const auto& row : legend->Prefabs()) (void)legend->GetPrefab(row.Color());
        (void)legend->GetPrefab(Engine::Color(0.5f, 0.25f, 0.125f, 1.f));
    }
    return 0;
}
