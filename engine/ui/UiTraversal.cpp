/*
 * Flattens the canvas hierarchy into a list of graphics. RootCanvasesInOrder picks and sorts the
 * roots, and Walk descends from each one, carrying clip, layout, alpha and raycast blocking down
 * to the children. A nested canvas starts no walk of its own; its graphics are listed under the
 * root's index.
 */
#include "engine/ui/UiTraversal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Does not ask whether the canvas above is enabled, so disabling an outer canvas does not turn the
// inner ones into roots.
bool HasCanvasAbove(const GameObject& go) {
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

struct WalkState {
    Canvas* canvas;
    int index;
    std::optional<UiRectF> clip;
    const RectTransform::Layout* layout;  // of the nearest rect transform above
    float alpha;
    bool blocks;
};

// The state comes by value: changes made here reach the children but not the siblings.
void Walk(GameObject& go, WalkState s, std::vector<CanvasGraphic>& out) {
    if (!go.activeInHierarchy()) return;
    RectTransform::Layout own;
    RectTransform* rt = nullptr;
    // One pass over the components: layout, groups, masks and graphics.
    for (auto& c : go.components()) {
        if (!rt) rt = dynamic_cast<RectTransform*>(c.get());
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
            // Groups multiply: 0.5 inside 0.5 leaves 0.25.
            s.alpha *= Clamp01(g->alpha);
            s.blocks = s.blocks && g->blocksRaycasts;
        }
    }
    if (rt) {
        own = rt->ComputeLayoutFrom(s.layout);
        // Points into this call's frame, which outlives the recursion into the children below.
        s.layout = &own;
    }
    UiRectF screen = s.layout ? s.layout->toScreen.Apply(s.layout->rect) : UiRectF{};
    // The mask also clips graphics on its own object, since the clip is narrowed before they are
    // collected.
    if (rt && go.GetComponent<RectMask2D>() && go.GetComponent<RectMask2D>()->enabled())
        s.clip = s.clip ? s.clip->Intersect(screen) : screen;
    // A second loop, because a group or rect transform may come after the graphic in the component
    // list.
    for (auto& c : go.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        CanvasGraphic cg;
        cg.graphic = g;
        cg.canvas = s.canvas;
        cg.canvasIndex = s.index;
        cg.clip = s.clip;
        cg.hasRect = rt != nullptr;
        cg.screenRect = screen;
        cg.pixelScale = s.layout ? std::abs(s.layout->toScreen.scale.y) : 1.f;
        cg.groupAlpha = s.alpha;
        cg.blocksRaycasts = s.blocks;
        out.push_back(cg);
    }
    for (Transform* child : go.transform().children()) Walk(child->gameObject(), s, out);
}

}  // namespace

std::vector<Canvas*> RootCanvasesInOrder(World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->enabled() && !HasCanvasAbove(c->gameObject())) roots.push_back(c);
    // Stable, so canvases with equal sortingOrder keep the order in which the world returned them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<CanvasGraphic> CollectCanvasGraphics(World& world) {
    std::vector<CanvasGraphic> out;
    auto roots = RootCanvasesInOrder(world);
    for (size_t i = 0; i < roots.size(); ++i)
        Walk(roots[i]->gameObject(), WalkState{roots[i], static_cast<int>(i), std::nullopt, nullptr, 1.f, true}, out);
    return out;
}

}  // namespace Engine
