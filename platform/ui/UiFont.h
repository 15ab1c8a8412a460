#pragma once
// Text for the interface: the DejaVu faces baked with stb_truetype into one
// atlas per face and pixel size (so glyphs are drawn at the size they were
// rasterised at and stay crisp), and the layout of styled runs into glyph
// quads: word wrap, line spacing and the nine alignments.
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace Platform {

struct GlyphQuad {
    Engine::Vector2 p0, p1;    // screen pixels, lower left and upper right
    Engine::Vector2 uv0, uv1;  // atlas coordinates matching p0 and p1
    Engine::Color color;
    GLuint texture = 0;
};

class UiFont {
public:
    UiFont();
    ~UiFont();
    UiFont(const UiFont&) = delete;
    UiFont& operator=(const UiFont&) = delete;

    // Reads the regular and bold faces. The folder comes from
    // ASHGROVE_FONT_DIR, else the system's DejaVu folder. False with a reason.
    bool Load(std::string& error);
    bool loaded() const { return !faces_[0].data.empty(); }

    // Glyph quads for the runs inside `rect`, in drawing order.
    std::vector<GlyphQuad> Layout(const std::vector<Engine::TextRun>& runs, float pixelSize,
                                  const Engine::UiRectF& rect, Engine::TextAnchor alignment, bool wrap,
                                  float lineSpacing);
    // Width of one line of plain text, for tools and tests.
    float MeasureLine(const std::string& text, float pixelSize, bool bold);

    size_t atlasCount() const { return atlases_.size(); }

private:
    struct Face;
    struct Atlas;
    struct Face {
        std::vector<unsigned char> data;
        std::shared_ptr<void> info;  // stbtt_fontinfo
        float ascent = 0, descent = 0, lineGap = 0;  // font units
    };

    // The atlas of a face at the bake size for `pixelSize`, made empty if new.
    Atlas* AtlasFor(int face, int pixelSize);
    // Rasterises the codepoints the atlas lacks (each one the font's
    // character set covers): into free room, or into a larger texture that
    // takes every glyph again. False when stb cannot start.
    bool Bake(Atlas& atlas, int face, const std::vector<int>& codepoints);
    // AtlasFor, with these codepoints baked.
    Atlas* AtlasWith(int face, int pixelSize, const std::vector<int>& codepoints);

    Face faces_[2];  // regular, bold
    std::map<std::pair<int, int>, std::unique_ptr<Atlas>> atlases_;
    uint64_t useClock_ = 0;
};

}  // namespace Platform
