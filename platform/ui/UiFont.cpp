#include "platform/ui/UiFont.h"

#include "engine/ui/TextLines.h"
#include "platform/ui/GlyphCells.h"
#include "platform/render/TextureSampling.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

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

bool Supported(int codepoint) {
    for (const CodeRange& r : kRanges)
        if (codepoint >= r.first && codepoint < r.first + r.count) return true;
    return false;
}

using GlyphCells::kPadding;
constexpr int kMaxSide = 4096;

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

// One face at one pixel size. Glyphs are rasterised when text first asks for
// them, not the whole character set at once: a title in large letters bakes
// its eight letters, not two hundred.
struct UiFont::Atlas {
    int size = 0;
    int width = 0, height = 0;
    GLuint texture = 0;
    std::map<int, stbtt_packedchar> glyphs;
    float scale = 0;  // font units to pixels at this bake
    uint64_t lastUse = 0;
    int hOver = 1;  // horizontal samples per pixel
    // Where the next glyphs go: the packer keeps the skyline of what is placed.
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;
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
    atlas->scale = stbtt_ScaleForPixelHeight(static_cast<stbtt_fontinfo*>(faces_[face].info.get()),
                                             static_cast<float>(pixelSize));
    // Two horizontal samples give glyphs sub-pixel placement without blur.
    atlas->hOver = pixelSize <= 48 ? 2 : 1;
    atlas->lastUse = useClock_;
    Atlas* raw = atlas.get();
    atlases_[key] = std::move(atlas);
    return raw;
}

bool UiFont::Bake(Atlas& atlas, int face, const std::vector<int>& codepoints) {
    // Text already drawn once, as nearly every label every frame: nothing to do.
    if (std::all_of(codepoints.begin(), codepoints.end(), [&](int cp) { return atlas.glyphs.count(cp) > 0; }))
        return true;
    std::vector<int> wanted = codepoints;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::erase_if(wanted, [&](int cp) { return atlas.glyphs.count(cp) > 0; });
    if (wanted.empty()) return true;

    const auto* info = static_cast<const stbtt_fontinfo*>(faces_[face].info.get());
    auto measure = [&](const std::vector<int>& cps, std::vector<GlyphCells::Cell>& cells) {
        cells.clear();
        std::vector<stbrp_rect> rects(cps.size());
        for (size_t i = 0; i < cps.size(); ++i) {
            cells.push_back(GlyphCells::Measure(info, cps[i], atlas.scale, atlas.hOver));
            rects[i] = stbrp_rect{};
            rects[i].id = static_cast<int>(i);
            rects[i].w = cells.back().w;
            rects[i].h = cells.back().h;
        }
        return rects;
    };
    std::vector<GlyphCells::Cell> cells;
    std::vector<stbrp_rect> rects = measure(wanted, cells);
    bool placed = atlas.texture && stbrp_pack_rects(&atlas.packer, rects.data(), static_cast<int>(rects.size()));

    std::vector<int> bake = wanted;
    if (!placed) {
        // A new texture, large enough for every glyph so far and these, with
        // room to spare for the text still to come at this size.
        bake.clear();
        for (const auto& [cp, g] : atlas.glyphs)
            if (Supported(cp)) bake.push_back(cp);
        bake.insert(bake.end(), wanted.begin(), wanted.end());
        rects = measure(bake, cells);
        double area = 0.0;
        for (const stbrp_rect& r : rects) area += double(r.w) * double(r.h);
        int side = std::max(256, atlas.width * 2);
        while (side < kMaxSide && double(side) * side < area * 3.0) side *= 2;
        for (;; side *= 2) {
            atlas.nodes.assign(static_cast<size_t>(side - kPadding), stbrp_node{});
            stbrp_init_target(&atlas.packer, side - kPadding, side - kPadding, atlas.nodes.data(),
                              static_cast<int>(atlas.nodes.size()));
            for (stbrp_rect& r : rects) r.was_packed = 0;
            if (stbrp_pack_rects(&atlas.packer, rects.data(), static_cast<int>(rects.size())) || side >= kMaxSide)
                break;
        }
        if (atlas.texture) glDeleteTextures(1, &atlas.texture);
        atlas.glyphs.clear();
        atlas.width = atlas.height = side;
        const std::vector<unsigned char> clear(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        glGenTextures(1, &atlas.texture);
        glBindTexture(GL_TEXTURE_2D, atlas.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        SetClampedSampling(GL_LINEAR, GL_LINEAR);
    }

    // Each glyph drawn into a cleared buffer of its cell's size, then copied
    // into its place.
    glBindTexture(GL_TEXTURE_2D, atlas.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<unsigned char> cell;
    for (const stbrp_rect& r : rects) {
        const size_t i = static_cast<size_t>(r.id);
        stbtt_packedchar g{};  // a glyph that found no room draws nothing
        if (r.was_packed) {
            g = GlyphCells::Draw(info, cells[i], atlas.scale, atlas.hOver, r.x, r.y, cell);
            glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, cells[i].w, cells[i].h, GL_RED, GL_UNSIGNED_BYTE, cell.data());
        }
        atlas.glyphs[bake[i]] = g;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return true;
}

UiFont::Atlas* UiFont::AtlasWith(int face, int pixelSize, const std::vector<int>& codepoints) {
    Atlas* a = AtlasFor(face, pixelSize);
    if (a && !Bake(*a, face, codepoints)) return nullptr;
    return a;
}

float UiFont::MeasureLine(const std::string& text, float pixelSize, bool bold) {
    if (!loaded()) return 0.f;
    int px = static_cast<int>(std::lround(pixelSize));
    std::vector<int> cps = Engine::DecodeUtf8(text);
    for (int& cp : cps)
        if (!Supported(cp)) cp = '?';
    Atlas* a = AtlasWith(bold ? 1 : 0, px, cps);
    if (!a) return 0.f;
    float k = pixelSize / static_cast<float>(a->size);
    float w = 0.f;
    for (int cp : cps) w += a->glyphs[cp].xadvance * k;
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
    std::vector<int> faceCodepoints[2];
    for (auto& run : runs) {
        const int face = run.bold ? 1 : 0;
        wants[face] = true;
        for (int cp : Engine::DecodeUtf8(run.text))
            if (cp != '\r' && cp != '\n') faceCodepoints[face].push_back(Supported(cp) ? cp : '?');
    }
    Atlas* atlases[2] = {wants[0] ? AtlasWith(0, px, faceCodepoints[0]) : nullptr,
                         wants[1] ? AtlasWith(1, px, faceCodepoints[1]) : nullptr};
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
                if (!Supported(cp)) cp = '?';
                adv = atlases[face]->glyphs[cp].xadvance * k;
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
            auto found = a->glyphs.find(it.cp);  // a line break has no glyph
            if (it.cp != ' ' && found != a->glyphs.end() && found->second.x1 > found->second.x0) {
                stbtt_aligned_quad q;
                float ox = 0.f, oy = 0.f;
                stbtt_GetPackedQuad(&found->second, a->width, a->height, 0, &ox, &oy, &q, 0);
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
