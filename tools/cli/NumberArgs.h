#pragma once
// A number given on a command line: the whole text must be the number, so
// "12px" or "0.5s" is refused rather than read as 12 or 0.5.
#include <charconv>
#include <string>
#include <system_error>

namespace Cli {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace Cli
