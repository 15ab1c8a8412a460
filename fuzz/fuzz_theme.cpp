// The themes (materials and sky): a theme is read whole or refused.
#include <cstdlib>

#include "FuzzSupport.h"
#include "content/themes/Themes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLogs();
    auto theme = Content::ParseTheme("fuzzed", Fuzz::Bytes(data, size));
    if (theme && !theme->SkyboxMaterial) std::abort();
    return 0;
}
