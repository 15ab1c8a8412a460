#pragma once
// One glyph at a time, as stb_truetype's range packer would bake it among a
// whole character set: the cell it needs (padding on the left and top, a box
// widened by the extra horizontal samples), its pixels and its metrics. The
// interface's atlases place glyphs one by one as text asks for them, and a
// glyph must look the same whichever others share its atlas.
#include <stb/stb_truetype.h>

#include <vector>

namespace Platform::GlyphCells {

// Empty texels between glyphs, so bilinear filtering never reads a neighbour.
inline constexpr int kPadding = 1;

struct Cell {
    int glyph = 0;    // index in the font; 0 draws the font's missing-glyph box
    int w = 0, h = 0; // texels, padding included
    int boxX0 = 0, boxY0 = 0;
};

// `scale` is the font's pixel-height scale, `hOver` the horizontal samples per pixel.
Cell Measure(const stbtt_fontinfo* info, int codepoint, float scale, int hOver);

// Draws the glyph into `pixels` (resized to w x h and cleared) and returns
// its metrics for the cell placed at (x, y) of an atlas.
stbtt_packedchar Draw(const stbtt_fontinfo* info, const Cell& cell, float scale, int hOver, int x, int y,
                      std::vector<unsigned char>& pixels);

}  // namespace Platform::GlyphCells
