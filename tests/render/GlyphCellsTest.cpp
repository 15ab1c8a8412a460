// A glyph baked on its own, as the interface's atlases bake them when text
// first asks, has the pixels and metrics it gets when the whole character
// set is packed at once with stb_truetype's range packer.
#include <gtest/gtest.h>

#include <stb/stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/GlyphCells.h"

namespace {

using Platform::GlyphCells::kPadding;

struct Case {
    const char* file;
    int pixelSize;
    int hOver;
};

// The test framework accepts only letters, digits and underscores in parameter names, so the dash
// goes: DejaVuSans-Bold.ttf at 30 and 2 becomes DejaVuSansBold_30px_2x.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = std::filesystem::path(info.param.file).stem().string();
    std::erase(name, '-');
    return name + "_" + std::to_string(info.param.pixelSize) + "px_" + std::to_string(info.param.hOver) + "x";
}

class GlyphCells : public ::testing::TestWithParam<Case> {};

// Bakes the whole set into one sheet as the reference, then draws each glyph alone at the position
// the packer chose and compares metrics and pixels. Sharing the position lets the packed
// coordinates be compared directly, without depending on how the packer arranges its rectangles.
TEST_P(GlyphCells, AGlyphAloneMatchesTheWholeSetBake) {
    const Case c = GetParam();
    const std::filesystem::path path = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / c.file;
    std::ifstream in(path, std::ios::binary);
    if (!in) GTEST_SKIP() << "no " << path;
    // stbtt_InitFont keeps a pointer into these bytes rather than copying them, so they must
    // outlive every use of info.
    const std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    ASSERT_TRUE(stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)));
    const float scale = stbtt_ScaleForPixelHeight(&info, float(c.pixelSize));

    // Letters, digits, accents, punctuation, a space, the ellipsis, arrows
    // and stars, packed together the way a whole-set bake packs them.
    std::vector<int> codepoints;
    for (int cp = 32; cp < 127; ++cp) codepoints.push_back(cp);
    for (int cp : {0xE9, 0xF1, 0xDF, 0x2026, 0x2190, 0x2193, 0x21B6, 0x2605, 0x2606}) codepoints.push_back(cp);
    const int side = 2048;
    std::vector<unsigned char> sheet(size_t(side) * side, 0);
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_context pc;
    // A stride of 0 means rows are tightly packed, which the pixel comparison relies on when it
    // multiplies rows by side. The padding has to be the one the cells use, or the offsets below
    // would not line up.
    ASSERT_TRUE(stbtt_PackBegin(&pc, sheet.data(), side, side, 0, kPadding, nullptr));
    // Oversampling applies to ranges packed afterwards, so it is set before the pack call. Only
    // the horizontal direction varies; vertical stays at 1.
    stbtt_PackSetOversampling(&pc, unsigned(c.hOver), 1);
    stbtt_pack_range range{};
    // A positive size is read as pixel height, the same measure that gave scale above, so both
    // bakes draw at one scale.
    range.font_size = float(c.pixelSize);
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = int(codepoints.size());
    range.chardata_for_range = packed.data();
    // Fails if any glyph finds no room, so a sheet too small for the largest size stops the test
    // here instead of showing up as pixel differences.
    ASSERT_TRUE(stbtt_PackFontRanges(&pc, font.data(), 0, &range, 1));
    stbtt_PackEnd(&pc);

    std::vector<unsigned char> cell;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        SCOPED_TRACE("codepoint " + std::to_string(codepoints[i]));
        const stbtt_packedchar& want = packed[i];
        const auto measured = Platform::GlyphCells::Measure(&info, codepoints[i], scale, c.hOver);
        // Placed where the whole-set bake put it, less its padding.
        const int x = want.x0 - kPadding, y = want.y0 - kPadding;
        const stbtt_packedchar got = Platform::GlyphCells::Draw(&info, measured, scale, c.hOver, x, y, cell);
        EXPECT_EQ(got.x0, want.x0);
        EXPECT_EQ(got.y0, want.y0);
        EXPECT_EQ(got.x1, want.x1);
        EXPECT_EQ(got.y1, want.y1);
        EXPECT_FLOAT_EQ(got.xadvance, want.xadvance);
        EXPECT_FLOAT_EQ(got.xoff, want.xoff);
        EXPECT_FLOAT_EQ(got.yoff, want.yoff);
        EXPECT_FLOAT_EQ(got.xoff2, want.xoff2);
        EXPECT_FLOAT_EQ(got.yoff2, want.yoff2);
        // Stops the test on a wrong size, because the loop below indexes cell by the measured
        // width and height.
        ASSERT_EQ(cell.size(), size_t(measured.w) * size_t(measured.h));
        int differing = 0;
        // The cell's top left corner sits at (x, y) on the sheet, padding included, so the empty
        // border is compared along with the glyph's own pixels.
        for (int row = 0; row < measured.h; ++row)
            for (int col = 0; col < measured.w; ++col)
                if (cell[size_t(row) * measured.w + col] != sheet[size_t(y + row) * side + size_t(x + col)]) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

// Covers both faces, with twofold oversampling at 20, 30 and 48 pixels and none at 96 and 160.
INSTANTIATE_TEST_SUITE_P(Faces, GlyphCells,
                         ::testing::Values(Case{"DejaVuSans.ttf", 20, 2}, Case{"DejaVuSans.ttf", 48, 2},
                                           Case{"DejaVuSans-Bold.ttf", 30, 2}, Case{"DejaVuSans-Bold.ttf", 96, 1},
                                           Case{"DejaVuSans.ttf", 160, 1}),
                         CaseName);

}  // namespace
