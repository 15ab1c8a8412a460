/*
 * Reads a regular and a bold face from disk and scales their font units to pixels. LineWidths
 * turns rich text into parallel lists of code points and advances for the line breaker, while
 * TextHeight needs only a line count. Check loaded() first: neither method tests the face it
 * reads.
 */
#include "TextMeasure.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "engine/ui/RichText.h"

namespace LayoutTest {

// stb_truetype keeps a pointer into the font bytes, not a copy, so data must stay unchanged as
// long as info is used.
struct TextMeasure::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

TextMeasure::TextMeasure() {
    std::filesystem::path dir = "/usr/share/fonts/truetype/dejavu";
    if (const char* env = std::getenv("ASHGROVE_FONT_DIR")) dir = env;
    const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    loaded_ = true;
    for (int i = 0; i < 2; ++i) {
        auto* f = new Face;
        std::ifstream in(dir / files[i], std::ios::binary);
        f->data.assign(std::istreambuf_iterator<char>(in), {});
        if (f->data.empty() || !stbtt_InitFont(&f->info, f->data.data(), 0)) {
            loaded_ = false;
        } else {
            stbtt_GetFontVMetrics(&f->info, &f->ascent, &f->descent, &f->lineGap);
        }
        faces_[i] = f;
    }
}

TextMeasure::~TextMeasure() {
    delete faces_[0];
    delete faces_[1];
}

std::vector<float> TextMeasure::LineWidths(const std::string& text, float pixelSize, bool bold, float width,
                                           bool wrap) const {
    std::vector<int> cps;
    std::vector<float> advances;
    for (const Engine::TextRun& run : Engine::ParseRichText(text, Engine::Color(1.f), bold)) {
        const Face& f = *faces_[run.bold ? 1 : 0];
        float scale = stbtt_ScaleForPixelHeight(&f.info, pixelSize);
        for (int cp : Engine::DecodeUtf8(run.text)) {
            if (cp == '\r') continue;
            int adv = 0, lsb = 0;
            // A newline keeps its place in cps with no advance, so the breaker sees it and it adds
            // no width.
            if (cp != '\n') stbtt_GetCodepointHMetrics(&f.info, cp, &adv, &lsb);
            cps.push_back(cp);
            advances.push_back(cp == '\n' ? 0.f : adv * scale);
        }
    }
    std::vector<float> out;
    for (const Engine::TextLine& line : Engine::BreakLines(cps, advances, width, wrap)) out.push_back(line.width);
    // A word longer than the line, or a line that may not wrap, shows as a
    // line wider than the box.
    return out;
}

float TextMeasure::TextHeight(size_t lines, float pixelSize, float lineSpacing) const {
    const Face& f = *faces_[0];
    float scale = stbtt_ScaleForPixelHeight(&f.info, pixelSize);
    // Descent is negative in stb_truetype, so the difference is the full glyph height, which the
    // scale makes equal to pixelSize. Size 20, no line gap and spacing 1 give 20 + 2 * 20 = 60 for
    // three lines.
    float glyphs = (f.ascent - f.descent) * scale;
    float lineH = (f.ascent - f.descent + f.lineGap) * scale * lineSpacing;
    // Zero is handled apart because lines - 1 would wrap round in size_t.
    return lines == 0 ? 0.f : glyphs + lineH * static_cast<float>(lines - 1);
}

}  // namespace LayoutTest
