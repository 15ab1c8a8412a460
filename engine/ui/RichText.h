#pragma once
// Splits a label's text into runs of one style. Tags that are not understood
// stay in the text as written, and an unclosed tag styles the rest.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
};

std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor, bool baseBold);
// Text with every understood tag removed.
std::string StripRichText(std::string_view text);

}  // namespace Engine
