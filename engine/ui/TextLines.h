#pragma once
// Breaking a label's characters into lines, apart from any font: the drawer
// measures, this decides where lines end. Lines break at newlines and, when
// wrapping, at the last space before the width runs out; a word longer than
// the line is cut where it overflows. Spaces at a line's end do not count
// towards its width, so centred and right-aligned lines sit true.
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

struct TextLine {
    size_t begin = 0;  // index of the first character
    size_t end = 0;    // one past the last character drawn
    float width = 0.f;
};

std::vector<TextLine> BreakLines(const std::vector<int>& codepoints, const std::vector<float>& advances, float maxWidth,
                                 bool wrap);

// UTF-8 to code points; a broken sequence reads as '?'.
std::vector<int> DecodeUtf8(const std::string& s);

}  // namespace Engine
