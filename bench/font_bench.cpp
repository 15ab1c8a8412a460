// Interface text's start-up cost: the glyphs one label needs, baked one by
// one as the interface's atlases bake them when text first asks, against
// the whole character set baked at that size (how every text size used to
// start). Run with the DejaVu faces installed.
#include <benchmark/benchmark.h>

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/GlyphCells.h"

namespace {

std::vector<unsigned char> BoldFace() {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Oversampling(int pixelSize) { return pixelSize <= 48 ? 2 : 1; }

// The title's own letters at a size.
void BM_BakeOneLabelsGlyphs(benchmark::State& state) {
    const std::vector<unsigned char> font = BoldFace();
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, font.data(), 0)) {
        state.SkipWithError("no DejaVu Sans Bold");
        return;
    }
    const int px = static_cast<int>(state.range(0));
    const float scale = stbtt_ScaleForPixelHeight(&info, float(px));
    const std::string text = "Ashgrove";
    std::vector<unsigned char> cell;
    for (auto _ : state) {
        int x = 0;
        for (char ch : text) {
            const auto c = Platform::GlyphCells::Measure(&info, ch, scale, Oversampling(px));
            benchmark::DoNotOptimize(Platform::GlyphCells::Draw(&info, c, scale, Oversampling(px), x, 0, cell));
            x += c.w;
        }
    }
}
BENCHMARK(BM_BakeOneLabelsGlyphs)->Arg(30)->Arg(96)->Unit(benchmark::kMillisecond);

// Latin-1, arrows, an ellipsis and stars, packed at once into a square sheet
// sized as the interface used to size it.
void BM_BakeWholeCharacterSet(benchmark::State& state) {
    const std::vector<unsigned char> font = BoldFace();
    if (font.empty()) {
        state.SkipWithError("no DejaVu Sans Bold");
        return;
    }
    const int px = static_cast<int>(state.range(0));
    const int hOver = Oversampling(px);
    std::vector<int> codepoints;
    for (int cp = 32; cp < 127; ++cp) codepoints.push_back(cp);
    for (int cp = 160; cp < 256; ++cp) codepoints.push_back(cp);
    for (int cp : {0x2026, 0x2190, 0x2191, 0x2192, 0x2193, 0x21B6, 0x2605, 0x2606}) codepoints.push_back(cp);
    int side = 256;
    while (side < 4096 && float(side) * side < float(codepoints.size()) * (px + 2.f) * (px * hOver + 2.f) * 1.2f)
        side *= 2;
    std::vector<unsigned char> sheet;
    std::vector<stbtt_packedchar> packed(codepoints.size());
    for (auto _ : state) {
        sheet.assign(size_t(side) * size_t(side), 0);
        stbtt_pack_context pc;
        stbtt_PackBegin(&pc, sheet.data(), side, side, 0, Platform::GlyphCells::kPadding, nullptr);
        stbtt_PackSetOversampling(&pc, unsigned(hOver), 1);
        stbtt_pack_range range{};
        range.font_size = float(px);
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = int(codepoints.size());
        range.chardata_for_range = packed.data();
        benchmark::DoNotOptimize(stbtt_PackFontRanges(&pc, font.data(), 0, &range, 1));
        stbtt_PackEnd(&pc);
    }
    state.counters["sheetSide"] = side;
}
BENCHMARK(BM_BakeWholeCharacterSet)->Arg(30)->Arg(96)->Unit(benchmark::kMillisecond);

}  // namespace
