// The map tool's level image reader: anything that is no sound, small PNG is
// refused before decoding, with a reason.
#include <cstdlib>

#include "FuzzSupport.h"
#include "tools/mapconv/LevelImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LevelImageLoad load = DecodeLevelImage(Fuzz::Bytes(data, size));
    if (load.image.has_value() == !load.error.empty()) std::abort();
    if (load.image) {
        const LevelImage& image = *load.image;
        if (image.width <= 0 || image.height <= 0 || image.width > kMaxLevelImageSide ||
            image.height > kMaxLevelImageSide ||
            image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
            std::abort();
    }
    return 0;
}
