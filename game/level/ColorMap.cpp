/*
 * Turns colour-map text into a list of colours with row and column counts, and writes single
 * components in the form the cells use. One splitter serves three levels: lines, cells and the
 * parts of a cell. Each part is trimmed and must be a finite number as a whole. A bad cell is
 * logged and still counted in its line, so reading goes on.
 */
#include "game/level/ColorMap.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace {

std::string_view Trim(std::string_view s) {
    auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && ws(s.front())) s.remove_prefix(1);
    while (!s.empty() && ws(s.back())) s.remove_suffix(1);
    return s;
}

// The number must fill the trimmed part: " 0.5 " gives 0.5, while "0.5x" stops before the x and is
// refused. The finite check turns away "inf" and "nan", which from_chars accepts.
std::optional<float> ParseComponent(std::string_view part) {
    std::string_view t = Trim(part);
    if (t.empty()) return std::nullopt;
    float v = 0.f;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Hands over empty pieces too: "a,,b" gives three and an empty text gives one. Callers depend on
// this when they count cells.
template <typename Fn>
void Split(std::string_view text, char sep, Fn&& fn) {
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        fn(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
}

}  // namespace

ColorMapData ParseColorMap(std::string_view text) {
    ColorMapData data;
    // Editors that save UTF-8 with a byte-order mark put it before the first
    // cell, which would then not read as a number.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // A text shorter than the mark yields a shorter piece, which compares unequal, so no length
    // check is needed.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> lines;
    Split(text, '\n', [&](std::string_view line) { lines.push_back(line); });
    // The writer ends the last line without a break; a file saved with one
    // would otherwise gain an empty row.
    if (lines.size() > 1 && Trim(lines.back()).empty()) lines.pop_back();
    // Runs after the trailing row is dropped, so a lone line break ends as no rows: two blank
    // lines, then one, then none.
    if (lines.size() == 1 && Trim(lines.front()).empty()) lines.clear();

    data.rows = static_cast<int>(lines.size());
    data.colors.reserve(lines.size() * 16);
    for (size_t L = 0; L < lines.size(); ++L) {
        int columns = 0;
        Split(lines[L], ',', [&](std::string_view cell) {
            ++columns;
            std::string_view parts[3];
            int count = 0;
            Split(cell, '-', [&](std::string_view p) {
                // Parts beyond the third are counted but not kept, so "1-0.5-0-9" reads as 1, 0.5,
                // 0. A leading minus sign makes the first part empty and the cell unreadable.
                if (count < 3) parts[count] = p;
                ++count;
            });
            std::optional<float> r, g, b;
            if (count >= 3) {
                r = ParseComponent(parts[0]);
                g = ParseComponent(parts[1]);
                b = ParseComponent(parts[2]);
            }
            // Nothing is stored for an unreadable cell, so colors can hold fewer entries than
            // lineCells adds up to, and later colours move forward by one.
            if (r && g && b) {
                data.colors.emplace_back(*r, *g, *b, 1.f);
            } else {
                Engine::Log::Info("line" + std::to_string(L));
                Engine::Log::Info(std::string(parts[0]));
            }
        });
        data.columns = columns;
        data.lineCells.push_back(columns);
    }
    for (size_t L = 1; L < data.lineCells.size(); ++L) {
        if (data.lineCells[L] != data.lineCells[0]) {
            Engine::Log::Warning("Colour map lines have unequal length: line " + std::to_string(L) + " holds " +
                                 std::to_string(data.lineCells[L]) + " cells, line 0 holds " +
                                 std::to_string(data.lineCells[0]) + "; the board is " +
                                 std::to_string(data.columns) + " cells wide");
            break;
        }
    }
    return data;
}

std::string FormatColorComponent(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    std::string s = buf;
    // Negative zero would put a second "-" into the cell.
    if (s == "-0") s = "0";
    return s;
}
