#include "platform/web/GlslEs.h"

namespace Platform::Web {

std::string ToGlslEs(std::string_view source) {
    static constexpr std::string_view kHeader =
        "#version 300 es\n"
        "precision highp float;\n"
        "precision highp int;\n"
        "precision highp sampler2D;\n"
        "precision highp sampler2DShadow;\n";
    // Leading blank lines are allowed before #version; anything but the
    // version line itself is kept as written.
    size_t start = source.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos && source.substr(start, 8) == "#version") {
        size_t end = source.find('\n', start);
        source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
    }
    std::string out;
    out.reserve(kHeader.size() + source.size() + 16);
    out += kHeader;
    // Keeps the compiler's line numbers pointing at the desktop source.
    out += "#line 2\n";
    out += source;
    return out;
}

}  // namespace Platform::Web
