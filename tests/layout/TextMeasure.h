#pragma once
// Measures labels the way the game's font draws them: the DejaVu faces read
// with stb_truetype, advances at the label's pixel size, lines broken by the
// engine's own line breaker. Tests use it to tell whether a text fits its box.
#include <string>
#include <vector>

#include "engine/ui/TextLines.h"

namespace LayoutTest {

class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();
    bool loaded() const { return loaded_; }

    // Widths of the lines `text` breaks into inside `width` pixels.
    std::vector<float> LineWidths(const std::string& text, float pixelSize, bool bold, float width, bool wrap) const;
    // Height of `lines` lines at `pixelSize` with the label's line spacing.
    float TextHeight(size_t lines, float pixelSize, float lineSpacing) const;

private:
    struct Face;
    Face* faces_[2] = {nullptr, nullptr};
    bool loaded_ = false;
};

}  // namespace LayoutTest
