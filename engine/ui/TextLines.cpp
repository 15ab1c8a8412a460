/*
 * Splits decoded characters into line ranges and turns UTF-8 into the code points those ranges
 * index. BreakLines scans to a newline, an overflow or the end, picks the break, then trims and
 * measures the line.
 */
#include "engine/ui/TextLines.h"

#include <cstdint>

namespace Engine {

std::vector<TextLine> BreakLines(const std::vector<int>& cps, const std::vector<float>& adv, float maxWidth,
                                 bool wrap) {
    std::vector<TextLine> lines;
    const size_t n = cps.size() < adv.size() ? cps.size() : adv.size();
    size_t start = 0;
    for (;;) {
        float w = 0.f;
        // SIZE_MAX marks that no space has been met on this line yet.
        size_t i = start, lastSpace = SIZE_MAX;
        bool broke = false;
        for (; i < n; ++i) {
            if (cps[i] == '\n') break;
            // Half a pixel of grace, so text measured to fit exactly still fits.
            if (wrap && i > start && cps[i] != ' ' && w + adv[i] > maxWidth + 0.5f) {
                broke = true;
                break;
            }
            if (cps[i] == ' ') lastSpace = i;
            w += adv[i];
        }
        size_t end = i, next = i;
        // With advances of 10 and a width of 35, "ab cd" overflows at c (40 > 35.5), so the line
        // ends at the space, index 2, and the next starts at 3. A space at the line's very start
        // is no use as a break, so the word is cut at i instead.
        if (broke && lastSpace != SIZE_MAX && lastSpace > start) {
            end = lastSpace;
            next = lastSpace + 1;
        } else if (i < n) {
            next = i + (cps[i] == '\n' ? 1 : 0);
        }
        size_t trimmed = end;
        while (trimmed > start && cps[trimmed - 1] == ' ') --trimmed;
        float lw = 0.f;
        for (size_t j = start; j < trimmed; ++j) lw += adv[j];
        lines.push_back({start, trimmed, lw});
        if (i >= n) break;
        // A newline at the very end still opens an empty last line.
        if (next >= n) {
            if (cps[i] == '\n') lines.push_back({n, n, 0.f});
            break;
        }
        start = next;
    }
    return lines;
}

std::vector<int> DecodeUtf8(const std::string& s) {
    std::vector<int> out;
    out.reserve(s.size());
    auto cont = [&](size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // A byte that fits no pattern below gives one '?' and moves on by one, so decoding resumes
        // at the next byte.
        int cp = '?';
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6 && cont(i + 1)) {
            // Bytes C3 A9 give (3 << 6) | 0x29 = 233.
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        } else if ((c >> 4) == 14 && cont(i + 1) && cont(i + 2)) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
        } else if ((c >> 3) == 30 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

}  // namespace Engine
