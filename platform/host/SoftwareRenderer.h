#pragma once
// Whether a GL renderer name belongs to a CPU rasteriser. Shared by the desktop
// and browser hosts, which read the name from different places.
#include <string_view>

namespace Platform {

inline bool IsSoftwareRendererName(std::string_view renderer) {
    for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(cpu) != std::string_view::npos) return true;
    return false;
}

}  // namespace Platform
