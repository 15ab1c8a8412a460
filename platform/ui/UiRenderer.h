#pragma once
// Draws every enabled canvas of a world over whatever the framebuffer holds:
// shapes, fills, pictures, labels and the outline of the selected widget.
// The window's host calls Init once (with a current OpenGL 3.3 core context)
// and Draw after the 3D pass each frame.
//
// The interface is drawn into a kept layer of the window's size and laid over
// the 3D picture from there: while its draw list stays the same (a title
// screen over a moving scene) no shape or glyph is drawn again, and laying the
// layer over costs one read of the pixels it covers.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "engine/ui/UiDrawList.h"
#include "platform/ui/UiLayerTiles.h"

namespace Engine {
class World;
}  // namespace Engine

namespace Platform {

class ShaderProgram;
class UiFont;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Compiles the program and loads the fonts. False (with lastError) when
    // the program does not build; without fonts it still draws shapes.
    bool Init();
    // Also sets the interface's screen size to the framebuffer's, so layout
    // and hit testing match what is drawn. Leaves blending, depth, culling and
    // scissor as it found them.
    void Draw(Engine::World& world, int framebufferWidth, int framebufferHeight);
    // The same in two steps: Prepare lays the canvases out and says whether
    // they look different from the last prepared frame; Draw draws them.
    bool Prepare(Engine::World& world, int framebufferWidth, int framebufferHeight);
    void Draw(int framebufferWidth, int framebufferHeight);

    const std::string& lastError() const { return error_; }
    // How many times the interface was drawn afresh (into its layer, or
    // straight into the window where no layer could be made).
    long redraws() const { return redraws_; }
    bool ready() const { return program_ != 0; }

private:
    struct Vertex;
    void DrawImage(const Engine::UiDrawItem& item);
    void DrawText(const Engine::UiDrawItem& item);
    void Submit(const Vertex* v, size_t count);
    unsigned TextureFor(const Engine::SpritePtr& sprite);
    void DropUnusedTextures();
    bool EnsureLayer(int width, int height);
    void DrawItems(int fbWidth, int fbHeight);
    void ShowLayer();

    // Owns the GL program; program_ is its id once built, 0 before.
    std::unique_ptr<ShaderProgram> shader_;
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    int uScreen_ = -1, uMode_ = -1, uShape_ = -1, uHalf_ = -1, uRadius_ = -1, uOutline_ = -1;
    int uFill_ = -1, uFillAmount_ = -1, uFillOrigin_ = -1, uClockwise_ = -1, uTex_ = -1;
    std::unique_ptr<UiFont> font_;
    struct SpriteTexture {
        unsigned texture = 0;
        std::weak_ptr<const Engine::Sprite> sprite;
    };
    std::map<uint64_t, SpriteTexture> textures_;
    std::vector<Vertex> glyphVerts_;
    std::vector<Engine::UiDrawItem> items_;  // what Prepare laid out
    uint64_t signature_ = 0;
    // The kept layer: premultiplied colour, cleared to nothing, holding the
    // items of layerSignature_; tiles_ says where anything was drawn.
    unsigned layerFbo_ = 0, layerTexture_ = 0;
    int layerWidth_ = 0, layerHeight_ = 0;
    bool layerFailed_ = false, layerHolds_ = false;
    uint64_t layerSignature_ = 0;
    UiLayerTiles tiles_;
    bool marking_ = false, clipped_ = false;
    float clip_[4] = {0.f, 0.f, 0.f, 0.f};
    long redraws_ = 0;
    std::string error_;
};

}  // namespace Platform
