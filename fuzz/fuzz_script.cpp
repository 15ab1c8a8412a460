// The headless runner's input scripts: a text gives timed events or an error
// naming the line.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "apps/ashgrove-sim/SimScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto events = ParseScript(std::string(Fuzz::Bytes(data, size)), error);
    if (!events && error.empty()) std::abort();
    return 0;
}
