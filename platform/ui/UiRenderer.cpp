/*
 * Draws the interface with one shader and one streaming vertex buffer, and keeps the result in a
 * window-sized texture. Prepare builds the item list and hashes it. Draw repaints the texture only
 * when that hash or the window size has changed, then blends the tiles that were painted over the
 * current framebuffer. DrawItems sends each item to DrawImage or DrawText, and both end in Submit,
 * which also records the painted area while the layer is being filled. If the layer cannot be
 * made, the items go straight to the framebuffer on each call. Init must succeed first, with the
 * GL context current.
 */
#include "platform/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiScreen.h"
#include "platform/render/ShaderProgram.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiShaders.h"
#include "platform/render/TextureSampling.h"

namespace Platform {

// Uploaded as raw bytes, so the field order and types must agree with the attribute pointers set
// in Init.
struct UiRenderer::Vertex {
    float x, y;    // screen
    float lx, ly;  // from the shape's centre
    float u, v;
    float r, g, b, a;
};

namespace {

// Restores the state the 3D pass may rely on.
class StateGuard {
public:
    // Reads the state that Draw is about to change, so it must be constructed before the first
    // change. The framebuffer binding is not included; Draw puts that back itself.
    StateGuard() {
        blend_ = glIsEnabled(GL_BLEND);
        depth_ = glIsEnabled(GL_DEPTH_TEST);
        cull_ = glIsEnabled(GL_CULL_FACE);
        scissor_ = glIsEnabled(GL_SCISSOR_TEST);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
        glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb_);
        glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb_);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcA_);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &dstA_);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao_);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTex_);
    }
    ~StateGuard() {
        Set(GL_BLEND, blend_);
        Set(GL_DEPTH_TEST, depth_);
        Set(GL_CULL_FACE, cull_);
        Set(GL_SCISSOR_TEST, scissor_);
        glDepthMask(depthMask_);
        glBlendFuncSeparate(srcRgb_, dstRgb_, srcA_, dstA_);
        glUseProgram(static_cast<GLuint>(program_));
        glBindVertexArray(static_cast<GLuint>(vao_));
        glActiveTexture(static_cast<GLenum>(activeTex_));
    }

private:
    static void Set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
    GLboolean blend_, depth_, cull_, scissor_, depthMask_;
    GLint srcRgb_, dstRgb_, srcA_, dstA_, program_, vao_, activeTex_;
};

}  // namespace

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    // Without a context (never initialised) there is nothing to free.
    if (!program_) return;
    // The font goes while the context is still needed, rather than later with the other members.
    font_.reset();
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.texture);
    glDeleteTextures(1, &white_);
    if (layerFbo_) glDeleteFramebuffers(1, &layerFbo_);
    if (layerTexture_) glDeleteTextures(1, &layerTexture_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init() {
    // A nonzero program marks a finished shader build, so a repeated call creates nothing twice.
    if (program_) return true;
    auto shader = std::make_unique<ShaderProgram>();
    if (!shader->Build(UiShaders::kVertex, UiShaders::kFragment, error_)) {
        error_ = "interface " + error_;
        return false;
    }
    shader_ = std::move(shader);
    const GLuint p = shader_->id();
    program_ = p;
    uScreen_ = glGetUniformLocation(p, "uScreen");
    uMode_ = glGetUniformLocation(p, "uMode");
    uShape_ = glGetUniformLocation(p, "uShape");
    uHalf_ = glGetUniformLocation(p, "uHalf");
    uRadius_ = glGetUniformLocation(p, "uRadius");
    uOutline_ = glGetUniformLocation(p, "uOutline");
    uFill_ = glGetUniformLocation(p, "uFill");
    uFillAmount_ = glGetUniformLocation(p, "uFillAmount");
    uFillOrigin_ = glGetUniformLocation(p, "uFillOrigin");
    uClockwise_ = glGetUniformLocation(p, "uClockwise");
    uTex_ = glGetUniformLocation(p, "uTex");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The attribute pointers below capture the buffer bound at this moment, and the vertex array
    // remembers them. Draw therefore only has to bind the two objects again.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, lx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);

    // A single opaque white texel, bound for items without a sprite and for sprites without a
    // size.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    font_ = std::make_unique<UiFont>();
    std::string fontError;
    // A missing font is not a failure of Init: DrawText returns early and images are still drawn.
    if (!font_->Load(fontError)) Engine::Log::Warning("Interface text is off: " + fontError);
    return true;
}

unsigned UiRenderer::TextureFor(const Engine::SpritePtr& sprite) {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return white_;
    // Each sprite id is uploaded once and then reused until DropUnusedTextures finds that its
    // sprite is gone.
    auto it = textures_.find(sprite->id);
    if (it != textures_.end()) return it->second.texture;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Sprite rows run from the top; flip so texture v grows upwards like the screen.
    std::vector<uint8_t> flipped(sprite->rgba.size());
    size_t row = static_cast<size_t>(sprite->width) * 4;
    // With a height of 3, row 0 of the copy takes source row 2, row 1 takes row 1 and row 2 takes
    // row 0.
    for (int y = 0; y < sprite->height; ++y)
        std::copy_n(sprite->rgba.data() + static_cast<size_t>(sprite->height - 1 - y) * row, row,
                    flipped.data() + static_cast<size_t>(y) * row);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width, sprite->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    SetClampedSampling(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
    // The sprite is held weakly, so this cache does not keep it alive and its expiry can be
    // noticed.
    textures_[sprite->id] = {t, sprite};
    return t;
}

void UiRenderer::DropUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.sprite.expired()) {
            // The GL name is deleted before the entry that holds it is erased, or it would be
            // lost.
            glDeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Uploads and draws one batch of triangles with whatever uniforms, texture and blending the caller
// has set. While marking_ is on, the bounding box of the batch is also reported to the tiles.
void UiRenderer::Submit(const Vertex* v, size_t count) {
    if (marking_ && count > 0) {
        float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
        for (size_t i = 1; i < count; ++i) {
            x0 = std::min(x0, v[i].x);
            y0 = std::min(y0, v[i].y);
            x1 = std::max(x1, v[i].x);
            y1 = std::max(y1, v[i].y);
        }
        // Pixels cut off by the scissor never reach the layer, so they must not be marked. A batch
        // wholly outside the clip ends up with a maximum at or below its minimum, which Mark
        // ignores.
        if (clipped_) {
            x0 = std::max(x0, clip_[0]);
            y0 = std::max(y0, clip_[1]);
            x1 = std::min(x1, clip_[2]);
            y1 = std::min(y1, clip_[3]);
        }
        tiles_.Mark(x0, y0, x1, y1);
    }
    // Replaces the buffer's whole storage on each call, so a draw still in progress keeps the old
    // data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), v, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
}

void UiRenderer::DrawImage(const Engine::UiDrawItem& item) {
    using Engine::Image;
    // One pixel of margin so the anti-aliased edge is not cut off.
    Engine::UiRectF r = item.rect.Expanded(1.f);
    // Centre and half size come from the true rectangle, so the shape keeps its size although the
    // quad is larger.
    Engine::Vector2 c = item.rect.center();
    Engine::Vector2 half = item.rect.size() * 0.5f;
    const Engine::Color& k = item.color;
    auto V = [&](float x, float y, float u, float v) {
        return Vertex{x, y, x - c.x, y - c.y, u, v, k.r, k.g, k.b, k.a};
    };
    // Texture coordinates follow the true rectangle, not the margin.
    auto U = [&](float x) { return (x - item.rect.min.x) / item.rect.width(); };
    auto W = [&](float y) { return (y - item.rect.min.y) / item.rect.height(); };
    // Two triangles. For an item from x 50 to 150 the quad starts at 49, where u is -0.01, and
    // ends at 151, where u is 1.01. Sprite textures are clamped, so the margin repeats their edge
    // texels.
    Vertex quad[6] = {V(r.min.x, r.min.y, U(r.min.x), W(r.min.y)), V(r.max.x, r.min.y, U(r.max.x), W(r.min.y)),
                      V(r.max.x, r.max.y, U(r.max.x), W(r.max.y)), V(r.min.x, r.min.y, U(r.min.x), W(r.min.y)),
                      V(r.max.x, r.max.y, U(r.max.x), W(r.max.y)), V(r.min.x, r.max.y, U(r.min.x), W(r.max.y))};
    bool picture = item.sprite != nullptr;
    glUniform1i(uMode_, picture ? UiShaders::Picture : UiShaders::Shape);
    glUniform1i(uShape_, static_cast<int>(item.shape));
    glUniform2f(uHalf_, half.x, half.y);
    glUniform1f(uRadius_, item.cornerRadius);
    glUniform1f(uOutline_, item.outlineWidth);
    // -1 stands for no partial fill. Any method other than horizontal or vertical is sent as 2.
    int fill = -1;
    if (item.filled) fill = item.fillMethod == Image::FillMethod::Horizontal ? 0 : item.fillMethod == Image::FillMethod::Vertical ? 1 : 2;
    glUniform1i(uFill_, fill);
    glUniform1f(uFillAmount_, item.fillAmount);
    glUniform1i(uFillOrigin_, item.fillOrigin);
    glUniform1i(uClockwise_, item.fillClockwise ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, picture ? TextureFor(item.sprite) : white_);
    Submit(quad, 6);
}

// Turns the label into glyph quads and draws them in batches that share an atlas texture. A new
// batch starts where the texture changes, for instance between regular and bold runs, so drawing
// order is kept.
void UiRenderer::DrawText(const Engine::UiDrawItem& item) {
    if (!font_ || !font_->loaded()) return;
    auto glyphs = font_->Layout(item.runs, item.fontSize, item.rect, item.alignment, item.wrap, item.lineSpacing);
    if (glyphs.empty()) return;
    glUniform1i(uMode_, UiShaders::Glyphs);
    // Kept between labels and frames so drawing text allocates nothing once warm.
    std::vector<Vertex>& verts = glyphVerts_;
    verts.clear();
    verts.reserve(glyphs.size() * 6);
    GLuint bound = 0;
    auto flush = [&] {
        if (verts.empty()) return;
        glBindTexture(GL_TEXTURE_2D, bound);
        Submit(verts.data(), verts.size());
        verts.clear();
    };
    auto pass = [&](Engine::Vector2 offset, const Engine::Color* shadow) {
        for (auto& g : glyphs) {
            // On the first glyph the batch is still empty, so this flush does nothing and only the
            // texture is taken over.
            if (g.texture != bound) {
                flush();
                bound = g.texture;
            }
            // The shadow fades with the text it lies under.
            Engine::Color k = shadow ? Engine::Color(shadow->r, shadow->g, shadow->b, shadow->a * g.color.a) : g.color;
            Engine::Vector2 p0 = g.p0 + offset, p1 = g.p1 + offset;
            // The shape offsets stay at zero, as a glyph has no centre to measure from. The
            // corners run counter-clockwise from the lower left and form triangles a, b, c and a,
            // c, d.
            Vertex a{p0.x, p0.y, 0, 0, g.uv0.x, g.uv0.y, k.r, k.g, k.b, k.a};
            Vertex b{p1.x, p0.y, 0, 0, g.uv1.x, g.uv0.y, k.r, k.g, k.b, k.a};
            Vertex c{p1.x, p1.y, 0, 0, g.uv1.x, g.uv1.y, k.r, k.g, k.b, k.a};
            Vertex d{p0.x, p1.y, 0, 0, g.uv0.x, g.uv1.y, k.r, k.g, k.b, k.a};
            verts.insert(verts.end(), {a, b, c, a, c, d});
        }
        flush();
    };
    // The whole shadow is drawn before any letter, so the shadow of one letter cannot darken its
    // neighbour. A shadow alpha of 0.5 under text of alpha 0.5 comes out as 0.25.
    if (item.shadowColor.a > 0.f) pass(item.shadowOffset, &item.shadowColor);
    pass(Engine::Vector2(0.f), nullptr);
}

void UiRenderer::Draw(Engine::World& world, int fbWidth, int fbHeight) {
    // The result can be ignored, because the other Draw compares the signatures itself.
    Prepare(world, fbWidth, fbHeight);
    Draw(fbWidth, fbHeight);
}

// Returns whether the list differs from the one prepared before. The old items are dropped first,
// so an early return leaves nothing to draw.
bool UiRenderer::Prepare(Engine::World& world, int fbWidth, int fbHeight) {
    items_.clear();
    if (!program_ || fbWidth <= 0 || fbHeight <= 0) return false;
    Engine::UiScreen::SetSize(static_cast<float>(fbWidth), static_cast<float>(fbHeight));
    items_ = Engine::BuildUiDrawList(world);
    Engine::Hasher h;
    h.Add(fbWidth);
    h.Add(fbHeight);
    h.Add(items_.size());
    // Each item field that DrawItems, DrawImage or DrawText reads has to be hashed here. A field
    // left out could change without the kept layer being repainted.
    for (const Engine::UiDrawItem& item : items_) {
        h.Add(item.kind);
        h.Add(item.rect);
        h.Add(item.clip.has_value());
        if (item.clip) h.Add(*item.clip);
        h.Add(item.color);
        h.Add(item.shape);
        h.Add(item.cornerRadius);
        h.Add(item.outlineWidth);
        h.Add(item.sprite.get());
        h.Add(item.filled);
        h.Add(item.fillMethod);
        h.Add(item.fillOrigin);
        h.Add(item.fillClockwise);
        h.Add(item.fillAmount);
        // The count goes in before the runs, so that runs and the fields after them cannot be
        // mistaken for one another.
        h.Add(item.runs.size());
        for (const Engine::TextRun& run : item.runs) {
            h.Add(std::string_view(run.text));
            h.Add(run.color);
            h.Add(run.bold);
        }
        h.Add(item.fontSize);
        h.Add(item.alignment);
        h.Add(item.wrap);
        h.Add(item.lineSpacing);
        h.Add(item.shadowColor);
        h.Add(item.shadowOffset);
    }
    const bool changed = h.value() != signature_;
    signature_ = h.value();
    return changed;
}

// Makes the layer texture and its framebuffer, or gives the texture new storage when the size
// changes. A failure is remembered, so later calls return false at once.
bool UiRenderer::EnsureLayer(int width, int height) {
    if (layerFailed_) return false;
    if (layerFbo_ && layerWidth_ == width && layerHeight_ == height) return true;
    if (!layerTexture_) glGenTextures(1, &layerTexture_);
    if (!layerFbo_) glGenFramebuffers(1, &layerFbo_);
    glBindTexture(GL_TEXTURE_2D, layerTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetClampedSampling(GL_NEAREST, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layerFbo_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerTexture_, 0);
    const bool ok = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
    // New storage has undefined contents, so the layer must be repainted even if the items are
    // unchanged.
    layerHolds_ = false;
    if (!ok) {
        // Drawn straight into the window every frame instead, as before layers.
        Engine::Log::Warning("The interface layer cannot be made; the interface is drawn every frame");
        glDeleteFramebuffers(1, &layerFbo_);
        glDeleteTextures(1, &layerTexture_);
        layerFbo_ = layerTexture_ = 0;
        layerFailed_ = true;
        return false;
    }
    layerWidth_ = width;
    layerHeight_ = height;
    return true;
}

void UiRenderer::DrawItems(int fbWidth, int fbHeight) {
    glUniform2f(uScreen_, static_cast<float>(fbWidth), static_cast<float>(fbHeight));
    // Alpha has its own factors so that the layer gathers true cover. White at half alpha over the
    // cleared layer stores colour 0.5 and alpha 0.5; a second such item on top gives 0.75 for
    // both.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // This matches the GL state, since Draw has switched the scissor test off before calling.
    bool scissorOn = false;
    for (const auto& item : items_) {
        if (item.clip) {
            if (!scissorOn) glEnable(GL_SCISSOR_TEST);
            scissorOn = true;
            auto x0 = static_cast<GLint>(std::floor(item.clip->min.x)), y0 = static_cast<GLint>(std::floor(item.clip->min.y));
            auto x1 = static_cast<GLint>(std::ceil(item.clip->max.x)), y1 = static_cast<GLint>(std::ceil(item.clip->max.y));
            // Rounded outwards to whole pixels: a clip from 10.4 to 20.2 keeps pixels 10 up to 21.
            // An inverted clip becomes an empty one, because GL rejects negative sizes.
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
            // Submit needs the rounded edges, the ones the scissor really uses, or it could miss a
            // tile at the border.
            clip_[0] = float(x0);
            clip_[1] = float(y0);
            clip_[2] = float(x1);
            clip_[3] = float(y1);
        } else if (scissorOn) {
            glDisable(GL_SCISSOR_TEST);
            scissorOn = false;
        }
        clipped_ = scissorOn;
        if (item.kind == Engine::UiDrawItem::Kind::Text)
            DrawText(item);
        else
            DrawImage(item);
    }
    if (scissorOn) glDisable(GL_SCISSOR_TEST);
    clipped_ = false;
    ++redraws_;
}

void UiRenderer::ShowLayer() {
    // The glyph buffer can be borrowed, because DrawText has submitted its contents by the time it
    // returns.
    std::vector<Vertex>& verts = glyphVerts_;
    verts.clear();
    for (const UiLayerTiles::Span& span : tiles_.Spans()) {
        const float x0 = float(span.x0), y0 = float(span.y0), x1 = float(span.x1), y1 = float(span.y1);
        const Vertex a{x0, y0, 0, 0, 0, 0, 1, 1, 1, 1}, b{x1, y0, 0, 0, 0, 0, 1, 1, 1, 1};
        const Vertex c{x1, y1, 0, 0, 0, 0, 1, 1, 1, 1}, d{x0, y1, 0, 0, 0, 0, 1, 1, 1, 1};
        verts.insert(verts.end(), {a, b, c, a, c, d});
    }
    // Nothing was marked, for example because every item was clipped away.
    if (verts.empty()) return;
    glUniform2f(uScreen_, static_cast<float>(layerWidth_), static_cast<float>(layerHeight_));
    glUniform1i(uMode_, UiShaders::Layer);
    // The layer's colour is already weighted by its cover.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, layerTexture_);
    // Marking is off by now, so showing the layer does not change its tiles.
    Submit(verts.data(), verts.size());
}

void UiRenderer::Draw(int fbWidth, int fbHeight) {
    if (!program_ || fbWidth <= 0 || fbHeight <= 0) return;
    // Comes before the test for an empty list, so textures are also freed while no interface is
    // shown.
    DropUnusedTextures();
    if (items_.empty()) return;

    StateGuard guard;
    GLint window = 0;
    // The target need not be framebuffer 0; whatever the caller has bound receives the interface.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(uTex_, 0);

    if (!EnsureLayer(fbWidth, fbHeight)) {
        DrawItems(fbWidth, fbHeight);
        glBindVertexArray(0);
        return;
    }
    // The flag covers a new or resized layer, and the signature covers changed items. The layer
    // has the size of the framebuffer, so the viewport set above serves both.
    if (!layerHolds_ || layerSignature_ != signature_) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layerFbo_);
        GLfloat clear[4];
        // The clear colour is not part of StateGuard, so it is saved and put back around this
        // clear. The layer must start fully transparent, or places without any item would cover
        // the picture.
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        glClearColor(0.f, 0.f, 0.f, 0.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        // Forgets the tiles of the old contents before DrawItems marks the new ones.
        tiles_.Reset(fbWidth, fbHeight);
        marking_ = true;
        DrawItems(fbWidth, fbHeight);
        marking_ = false;
        layerSignature_ = signature_;
        layerHolds_ = true;
        // Has to happen before ShowLayer, which would otherwise draw the layer's texture into
        // itself.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(window));
    }
    ShowLayer();
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

}  // namespace Platform
