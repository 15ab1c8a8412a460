#pragma once
// WebGL 2 compiles GLSL ES 3.00. The renderer's programs are written once,
// for desktop GLSL 3.30; this rewrites a source as it is loaded: the version
// line becomes ES's and default precisions follow it (ES fragment shaders
// have none for floats, and none anywhere for shadow samplers).
#include <string>
#include <string_view>

namespace Platform::Web {

std::string ToGlslEs(std::string_view desktopSource);

}  // namespace Platform::Web
