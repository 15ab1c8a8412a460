#pragma once
// What a frame of interface looks like, in drawing order and in screen
// pixels (origin lower left): the drawer only turns these into triangles.
#include <optional>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class World;

struct UiDrawItem {
    enum class Kind { Image, Text, Highlight };
    Kind kind = Kind::Image;
    UiRectF rect;
    std::optional<UiRectF> clip;
    Color color{1.f};
    int canvasIndex = 0;
    const GameObject* source = nullptr;  // valid for this frame only

    // images and the highlight
    Image::Shape shape = Image::Shape::Rectangle;
    float cornerRadius = 0.f;  // pixels
    float outlineWidth = 0.f;  // pixels, 0 solid
    SpritePtr sprite;
    bool filled = false;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;

    // text
    std::vector<TextRun> runs;
    float fontSize = 0.f;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.f;
    Color shadowColor{0.f};      // alpha 0: no shadow
    Vector2 shadowOffset{0.f};   // pixels
};

// Every enabled canvas's images and labels, then the highlight around the
// selected widget on top of its canvas. Invisible items (alpha 0, empty
// rectangles, empty fills) are left out.
std::vector<UiDrawItem> BuildUiDrawList(World& world);

}  // namespace Engine
