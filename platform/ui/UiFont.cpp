#include "platform/ui/UiFont.h"

#include "engine/ui/TextLines.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Platform {

namespace {

// What the interface writes: Latin-1, arrows, an ellipsis and stars.
struct CodeRange {
    int first, count;
};
constexpr CodeRange kRanges[] = {{32, 95}, {160, 96}, {0x2026, 1}, {0x2190, 4}, {0x21B6, 1}, {0x2605, 2}};

// Large text is drawn from a smaller bake scaled up; beyond this an atlas
// would cost more memory than the sharpness is worth.
constexpr int kMaxBakeSize = 160;
// Above this size a bake serves a band of sizes (drawn slightly scaled
// down), so text whose size is animated does not bake a new atlas per pixel.
constexpr int kExactUpTo = 48;
constexpr int kBand = 8;
// Atlases kept at most; the one used longest ago goes first.
constexpr size_t kMaxAtlases = 32;

int BakeSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, kMaxBakeSize);
    if (pixelSize <= kExactUpTo) return pixelSize;
    return std::min(kMaxBakeSize, (pixelSize + kBand - 1) / kBand * kBand);
}

std::vector<unsigned char> ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return {};
    // Sized once: grown a byte at a time, the buffer would keep up to twice
    // the file for the whole run.
    std::error_code ec;
    const auto size = std::filesystem::file_size(p, ec);
    if (!ec && size > 0 && size < (64u << 20)) {
        std::vector<unsigned char> out(static_cast<size_t>(size));
        if (f.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()))) return out;
        f.clear();
        f.seekg(0);
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

struct UiFont::Atlas {
    int size = 0;
    int width = 0, height = 0;
    GLuint texture = 0;
    std::map<int, stbtt_packedchar> glyphs;
    float scale = 0;  // font units to pixels at this bake
    uint64_t lastUse = 0;
    ~Atlas() {
        if (texture) glDeleteTextures(1, &texture);
    }
};

UiFont::UiFont() = default;
UiFont::~UiFont() = default;

bool UiFont::Load(std::string& error) {
    std::filesystem::path dir = "/usr/share/fonts/truetype/dejavu";
    if (const char* env = std::getenv("ASHGROVE_FONT_DIR"); env && *env) dir = env;
    const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    for (int i = 0; i < 2; ++i) {
        Face& f = faces_[i];
        f.data = ReadAll(dir / files[i]);
        if (f.data.empty() && i == 1) {
            f.data = faces_[0].data;  // bold falls back to regular
        }
        if (f.data.empty()) {
            error = "cannot read font " + (dir / files[i]).string();
            return false;
        }
        auto info = std::make_shared<stbtt_fontinfo>();
        if (!stbtt_InitFont(info.get(), f.data.data(), stbtt_GetFontOffsetForIndex(f.data.data(), 0))) {
            error = "not a font: " + (dir / files[i]).string();
            f.data.clear();
            return false;
        }
        int a, d, g;
        stbtt_GetFontVMetrics(info.get(), &a, &d, &g);
        f.ascent = static_cast<float>(a);
        f.descent = static_cast<float>(d);
        f.lineGap = static_cast<float>(g);
        f.info = info;
    }
    return true;
}

UiFont::Atlas* UiFont::AtlasFor(int face, int pixelSize) {
    pixelSize = BakeSize(pixelSize);
    auto key = std::make_pair(face, pixelSize);
    ++useClock_;
    if (auto it = atlases_.find(key); it != atlases_.end()) {
        it->second->lastUse = useClock_;
        return it->second.get();
    }
    if (atlases_.size() >= kMaxAtlases) {
        auto oldest = atlases_.begin();
        for (auto it = atlases_.begin(); it != atlases_.end(); ++it)
            if (it->second->lastUse < oldest->second->lastUse) oldest = it;
        atlases_.erase(oldest);
    }

    auto atlas = std::make_unique<Atlas>();
    atlas->size = pixelSize;
    const Face& f = faces_[face];
    auto* info = static_cast<stbtt_fontinfo*>(f.info.get());
    atlas->scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(pixelSize));
    // Two horizontal samples give glyphs sub-pixel placement without blur.
    const int hOver = pixelSize <= 48 ? 2 : 1;
    int glyphCount = 0;
    for (auto& r : kRanges) glyphCount += r.count;
    // The square that holds the glyphs' own boxes with room to pack them;
    // a size-by-size cell per glyph would be several times too big.
    double area = 0.0;
    for (auto& r : kRanges)
        for (int cp = r.first; cp < r.first + r.count; ++cp) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBox(info, cp, atlas->scale * hOver, atlas->scale, &x0, &y0, &x1, &y1);
            area += double(x1 - x0 + hOver + 1) * double(y1 - y0 + 2);
        }
    int side = 256;
    while (side < 4096 && double(side) * side < area * 1.3) side *= 2;
    std::vector<unsigned char> pixels;
    std::vector<stbtt_packedchar> packed(glyphCount);
    for (;; side *= 2) {
        pixels.assign(static_cast<size_t>(side) * side, 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, pixels.data(), side, side, 0, 1, nullptr)) return nullptr;
        stbtt_PackSetOversampling(&pc, hOver, 1);
        std::vector<stbtt_pack_range> ranges;
        int offset = 0;
        for (auto& r : kRanges) {
            stbtt_pack_range pr{};
            pr.font_size = static_cast<float>(pixelSize);
            pr.first_unicode_codepoint_in_range = r.first;
            pr.num_chars = r.count;
            pr.chardata_for_range = packed.data() + offset;
            offset += r.count;
            ranges.push_back(pr);
        }
        int ok = stbtt_PackFontRanges(&pc, f.data.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&pc);
        if (ok || side >= 4096) break;
    }
    // The packer fills rows from the top; the texture keeps only the rows it
    // used (a square bake is often half empty), and the glyphs' texture
    // coordinates, taken from the atlas size, stay on the same texels.
    int usedRows = 1;
    for (const stbtt_packedchar& g : packed) usedRows = std::max(usedRows, static_cast<int>(g.y1) + 1);
    atlas->width = side;
    atlas->height = std::min(side, usedRows);
    int offset = 0;
    for (auto& r : kRanges)
        for (int i = 0; i < r.count; ++i) atlas->glyphs[r.first + i] = packed[offset++];

    glGenTextures(1, &atlas->texture);
    glBindTexture(GL_TEXTURE_2D, atlas->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->width, atlas->height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlas->lastUse = useClock_;
    Atlas* raw = atlas.get();
    atlases_[key] = std::move(atlas);
    return raw;
}

float UiFont::MeasureLine(const std::string& text, float pixelSize, bool bold) {
    if (!loaded()) return 0.f;
    int px = static_cast<int>(std::lround(pixelSize));
    Atlas* a = AtlasFor(bold ? 1 : 0, px);
    if (!a) return 0.f;
    float k = pixelSize / static_cast<float>(a->size);
    float w = 0.f;
    for (int cp : Engine::DecodeUtf8(text)) {
        auto it = a->glyphs.find(cp);
        if (it == a->glyphs.end()) it = a->glyphs.find('?');
        w += it->second.xadvance * k;
    }
    return w;
}

std::vector<GlyphQuad> UiFont::Layout(const std::vector<Engine::TextRun>& runs, float pixelSize,
                                      const Engine::UiRectF& rect, Engine::TextAnchor alignment, bool wrap,
                                      float lineSpacing) {
    std::vector<GlyphQuad> out;
    if (!loaded() || pixelSize < 1.f) return out;
    int px = static_cast<int>(std::lround(pixelSize));
    struct Item {
        int cp;
        int face;
        Engine::Color color;
        float advance;
    };
    // Only the faces the runs use are baked: most labels never ask for bold,
    // and every atlas baked is start-up time before the first frame.
    bool wants[2] = {false, false};
    for (auto& run : runs) wants[run.bold ? 1 : 0] = true;
    Atlas* atlases[2] = {wants[0] ? AtlasFor(0, px) : nullptr, wants[1] ? AtlasFor(1, px) : nullptr};
    if ((wants[0] && !atlases[0]) || (wants[1] && !atlases[1]) || (!atlases[0] && !atlases[1])) return out;
    // Both faces bake at the same size for the same request.
    float k = pixelSize / static_cast<float>((atlases[0] ? atlases[0] : atlases[1])->size);

    std::vector<Item> items;
    for (auto& run : runs) {
        int face = run.bold ? 1 : 0;
        for (int cp : Engine::DecodeUtf8(run.text)) {
            if (cp == '\r') continue;
            float adv = 0.f;
            if (cp != '\n') {
                auto& g = atlases[face]->glyphs;
                if (g.find(cp) == g.end()) cp = '?';
                adv = g[cp].xadvance * k;
            }
            items.push_back({cp, face, run.color, adv});
        }
    }

    std::vector<int> cps;
    std::vector<float> advances;
    cps.reserve(items.size());
    advances.reserve(items.size());
    for (auto& it : items) {
        cps.push_back(it.cp);
        advances.push_back(it.advance);
    }
    std::vector<Engine::TextLine> lines = Engine::BreakLines(cps, advances, rect.width(), wrap);

    const Face& rf = faces_[0];
    float fontScale = stbtt_ScaleForPixelHeight(static_cast<stbtt_fontinfo*>(rf.info.get()), pixelSize);
    float ascent = rf.ascent * fontScale;
    float lineH = (rf.ascent - rf.descent + rf.lineGap) * fontScale * lineSpacing;
    float textH = (rf.ascent - rf.descent) * fontScale + lineH * static_cast<float>(lines.size() - 1);

    int col = static_cast<int>(alignment) % 3;  // left, centre, right
    int row = static_cast<int>(alignment) / 3;  // upper, middle, lower
    float top = rect.max.y;
    if (row == 1) top = rect.center().y + textH * 0.5f;
    if (row == 2) top = rect.min.y + textH;

    for (size_t li = 0; li < lines.size(); ++li) {
        const Engine::TextLine& L = lines[li];
        float x = rect.min.x;
        if (col == 1) x = rect.center().x - L.width * 0.5f;
        if (col == 2) x = rect.max.x - L.width;
        x = std::round(x);
        float baseline = std::round(top - ascent - lineH * static_cast<float>(li));
        for (size_t j = L.begin; j < L.end; ++j) {
            const Item& it = items[j];
            Atlas* a = atlases[it.face];
            const stbtt_packedchar& g = a->glyphs[it.cp];
            if (it.cp != ' ' && g.x1 > g.x0) {
                stbtt_aligned_quad q;
                float ox = 0.f, oy = 0.f;
                stbtt_GetPackedQuad(&a->glyphs[it.cp], a->width, a->height, 0, &ox, &oy, &q, 0);
                GlyphQuad gq;
                // stb's quads grow downwards from the baseline; the screen grows up.
                gq.p0 = {x + q.x0 * k, baseline - q.y1 * k};
                gq.p1 = {x + q.x1 * k, baseline - q.y0 * k};
                gq.uv0 = {q.s0, q.t1};
                gq.uv1 = {q.s1, q.t0};
                gq.color = it.color;
                gq.texture = a->texture;
                out.push_back(gq);
            }
            x += it.advance;
        }
    }
    return out;
}

}  // namespace Platform
