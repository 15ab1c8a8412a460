/*
 * Turns the world's canvases into a flat list of draw items in painting order.
 * CollectCanvasGraphics supplies the graphics with rectangle, clip, scale and group alpha worked
 * out; BuildUiDrawList drops what would not show, scales lengths to pixels and copies the image or
 * text settings. A qualifying selected widget also gets an outline item, placed so that later
 * canvases still paint over it.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTraversal.h"

namespace Engine {

namespace {

// The warm outline that marks the selected widget for keys and gamepads.
constexpr Color kHighlightColor{1.f, 0.84f, 0.38f, 0.95f};
// Gap and width are in screen pixels and are not multiplied by the canvas scale, so the outline
// looks equally thick at any scale.
constexpr float kHighlightGap = 4.f;
constexpr float kHighlightWidth = 3.f;

// Writes out and canvasIndex only on success: the selection must be active, have an enabled
// Selectable and a RectTransform, and belong to one of the given canvases. The index is a position
// in that vector.
bool HighlightTarget(const EventSystem* es, const GameObject*& out, int& canvasIndex,
                     const std::vector<Canvas*>& canvases) {
    if (!es || !es->showSelectionHighlight) return false;
    GameObject* go = es->currentSelectedGameObject();
    if (!go || !go->activeInHierarchy()) return false;
    auto* sel = go->GetComponent<Selectable>();
    if (!sel || !sel->isActiveAndEnabled() || !go->GetComponent<RectTransform>()) return false;
    Canvas* root = go->GetComponent<RectTransform>()->rootCanvas();
    for (size_t i = 0; i < canvases.size(); ++i)
        if (canvases[i] == root) {
            out = go;
            canvasIndex = static_cast<int>(i);
            return true;
        }
    return false;
}

void AddHighlight(std::vector<UiDrawItem>& out, const GameObject& go, int canvasIndex, std::optional<UiRectF> clip) {
    auto* rt = go.GetComponent<RectTransform>();
    UiDrawItem h;
    h.kind = UiDrawItem::Kind::Highlight;
    h.rect = rt->ScreenRect().Expanded(kHighlightGap);
    h.canvasIndex = canvasIndex;
    h.source = &go;
    // A widget scrolled out of its view takes its outline with it.
    h.clip = clip;
    h.color = kHighlightColor;
    h.color.a *= GroupAlpha(go);
    h.outlineWidth = kHighlightWidth;
    // Follow the widget's own shape where it has one.
    h.shape = Image::Shape::RoundedRectangle;
    // A flipped element has a negative scale, while a radius needs the bare size.
    float scale = std::abs(rt->LocalToScreen().scale.y);
    h.cornerRadius = 10.f;
    if (auto* img = go.GetComponent<Image>()) {
        if (img->shape == Image::Shape::Circle) h.shape = Image::Shape::Circle;
        // The gap is added so the outline's corner runs parallel to the image's: radius 8 at scale
        // 2 gives 16 + 4 = 20.
        if (img->shape == Image::Shape::RoundedRectangle) h.cornerRadius = img->cornerRadius * scale + kHighlightGap;
    }
    out.push_back(std::move(h));
}

}  // namespace

std::vector<UiDrawItem> BuildUiDrawList(World& world) {
    std::vector<UiDrawItem> out;
    // CollectCanvasGraphics numbers its canvases from the same ordering, so selectedCanvas can be
    // compared with cg.canvasIndex below.
    auto canvases = RootCanvasesInOrder(world);
    const GameObject* selected = nullptr;
    int selectedCanvas = -1;
    // The result can be ignored, since selected stays null unless a target was found.
    HighlightTarget(EventSystem::current(), selected, selectedCanvas, canvases);

    auto graphics = CollectCanvasGraphics(world);
    std::optional<UiRectF> selectedClip;
    for (size_t i = 0; i < graphics.size(); ++i) {
        const CanvasGraphic& cg = graphics[i];
        Graphic* g = cg.graphic;
        // Taken before the visibility test, so a selected widget whose own graphic is fully
        // transparent still passes its clip to the outline.
        if (selected && &g->gameObject() == selected) selectedClip = cg.clip;
        if (cg.hasRect) {
            UiRectF rect = cg.screenRect;
            float scale = cg.pixelScale;
            Color c = g->color * g->tint();
            c.a *= cg.groupAlpha;
            bool visible = c.a > 0.f && rect.width() > 0.f && rect.height() > 0.f;
            // Masks that do not overlap intersect to an empty rectangle, which hides the item.
            if (visible && cg.clip) visible = cg.clip->width() > 0.f && cg.clip->height() > 0.f;
            if (visible) {
                UiDrawItem item;
                item.rect = rect;
                item.clip = cg.clip;
                item.color = c;
                item.canvasIndex = cg.canvasIndex;
                item.source = &g->gameObject();
                if (auto* img = dynamic_cast<Image*>(g)) {
                    item.kind = UiDrawItem::Kind::Image;
                    item.shape = img->shape;
                    item.cornerRadius = img->cornerRadius * scale;
                    item.outlineWidth = img->outlineWidth * scale;
                    item.sprite = img->sprite;
                    if (img->sprite && img->preserveAspect && img->sprite->width > 0 && img->sprite->height > 0) {
                        float aspect = static_cast<float>(img->sprite->width) / static_cast<float>(img->sprite->height);
                        Vector2 size = rect.size();
                        // Shrinks the side that is too long, then centres the result. A 200 by 100
                        // sprite has aspect 2; in a 300 by 100 rectangle, 3 > 2 cuts the width to
                        // 200 and leaves 50 pixels on either side. The height is above zero here
                        // because of the visibility test.
                        if (size.x / size.y > aspect)
                            size.x = size.y * aspect;
                        else
                            size.y = size.x / aspect;
                        Vector2 c0 = rect.center();
                        item.rect = {c0 - size * 0.5f, c0 + size * 0.5f};
                    }
                    item.filled = img->type == Image::Type::Filled;
                    item.fillMethod = img->fillMethod;
                    item.fillOrigin = img->fillOrigin;
                    item.fillClockwise = img->fillClockwise;
                    item.fillAmount = item.filled ? img->fillAmount() : 1.f;
                    if (!item.filled || item.fillAmount > 0.f) out.push_back(std::move(item));
                } else if (auto* txt = dynamic_cast<Text*>(g)) {
                    item.kind = UiDrawItem::Kind::Text;
                    // Both branches start from c, so tint and group alpha reach the text through
                    // its runs.
                    item.runs = txt->richText ? ParseRichText(txt->text, c, txt->bold)
                                              : std::vector<TextRun>{{txt->text, c, txt->bold}};
                    item.fontSize = txt->fontSize * scale;
                    item.alignment = txt->alignment;
                    item.wrap = txt->wrap;
                    item.lineSpacing = txt->lineSpacing;
                    item.shadowColor = txt->shadowColor;
                    item.shadowOffset = txt->shadowOffset * scale;
                    // Text under one pixel high is dropped along with text that has no runs.
                    if (!item.runs.empty() && item.fontSize >= 1.f) out.push_back(std::move(item));
                }
            }
        }
        // The highlight goes on top of the last thing its canvas draws.
        bool canvasEnds = i + 1 == graphics.size() || graphics[i + 1].canvasIndex != cg.canvasIndex;
        // Stands outside the visibility test, so the outline is still added when the canvas's last
        // graphic is itself left out.
        if (selected && canvasEnds && cg.canvasIndex == selectedCanvas) {
            AddHighlight(out, *selected, selectedCanvas, selectedClip);
            selected = nullptr;
        }
    }
    // Reached with a selection only when its canvas gave no graphics at all; otherwise the loop
    // has cleared it.
    if (selected) AddHighlight(out, *selected, selectedCanvas, selectedClip);
    return out;
}

}  // namespace Engine
