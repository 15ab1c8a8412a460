/*
 * Works out the atlas cell a glyph needs, then rasterises the glyph at that size and builds the
 * metrics for placing its quad. Measure comes first; the caller finds a spot for the cell and
 * passes both to Draw, with the same font, scale and hOver, since the drawing relies on the
 * measured box.
 */
#include "platform/ui/GlyphCells.h"

#include <cstddef>

namespace Platform::GlyphCells {

Cell Measure(const stbtt_fontinfo* info, int codepoint, float scale, int hOver) {
    Cell c;
    c.glyph = stbtt_FindGlyphIndex(info, codepoint);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(info, c.glyph, scale * float(hOver), scale, 0.f, 0.f, &x0, &y0, &x1, &y1);
    // The prefilter smears across hOver - 1 extra columns: a box 10 wide at hOver 2 needs 10 + 1 +
    // 1 = 12.
    c.w = x1 - x0 + kPadding + hOver - 1;
    c.h = y1 - y0 + kPadding;
    c.boxX0 = x0;
    c.boxY0 = y0;
    return c;
}

stbtt_packedchar Draw(const stbtt_fontinfo* info, const Cell& c, float scale, int hOver, int x, int y,
                      std::vector<unsigned char>& pixels) {
    const int w = c.w - kPadding, h = c.h - kPadding;  // inside the padding
    pixels.assign(static_cast<std::size_t>(c.w) * static_cast<std::size_t>(c.h), 0);
    float subX = 0.f, subY = 0.f;
    // Starts one row down and one column in, leaving the padding zero; the stride is the full cell
    // width.
    stbtt_MakeGlyphBitmapSubpixelPrefilter(info, pixels.data() + kPadding + kPadding * c.w, w, h, c.w,
                                           scale * float(hOver), scale, 0.f, 0.f, hOver, 1, &subX, &subY, c.glyph);
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info, c.glyph, &advance, &lsb);
    // Only x is oversampled, so horizontal offsets are divided back into pixels.
    const float recipH = 1.f / float(hOver);
    stbtt_packedchar g{};
    g.x0 = static_cast<unsigned short>(x + kPadding);
    g.y0 = static_cast<unsigned short>(y + kPadding);
    g.x1 = static_cast<unsigned short>(x + c.w);
    g.y1 = static_cast<unsigned short>(y + c.h);
    g.xadvance = scale * float(advance);
    g.xoff = float(c.boxX0) * recipH + subX;
    g.yoff = float(c.boxY0) + subY;
    g.xoff2 = float(c.boxX0 + w) * recipH + subX;
    g.yoff2 = float(c.boxY0 + h) + subY;
    return g;
}

}  // namespace Platform::GlyphCells
