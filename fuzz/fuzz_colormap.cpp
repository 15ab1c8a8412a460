// The colour-map reader of level boards: any text gives a board or nothing.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "game/level/ColorMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLogs();
    const ColorMapData map = ParseColorMap(Fuzz::Bytes(data, size));
    if (map.rows < 0 || map.columns < 0) std::abort();
    for (const auto& c : map.colors)
        if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b)) std::abort();
    return 0;
}
