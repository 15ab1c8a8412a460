// The progress record: a text gives a record or a reason, a record read is
// within range, and what is written reads back the same.
#include <cstdlib>

#include "FuzzSupport.h"
#include "game/flow/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::vector<std::string> warnings;
    auto read = GameData::FromXml(Fuzz::Bytes(data, size), &error, &warnings);
    if (!read) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (int32_t s : read->levelsScore)
        if (s < 0 || s > GameData::kMaxStars) std::abort();
    if (read->lastLevelUnLock > GameData::kLevelNumberLimit || read->lastLevelUnLock < -GameData::kLevelNumberLimit)
        std::abort();
    auto back = GameData::FromXml(read->ToXml());
    if (!back || !(*back == *read)) std::abort();
    const GameData merged = GameData::Merge(*read, GameData());
    if (merged.levelsScore != read->levelsScore) std::abort();
    return 0;
}
