#include "engine/ui/UiTraversal.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

bool HasCanvasAbove(const GameObject& go) {
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

void Walk(GameObject& go, Canvas* canvas, int index, std::optional<UiRectF> clip, std::vector<CanvasGraphic>& out) {
    if (!go.activeInHierarchy()) return;
    if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled())
        if (auto* rt = go.GetComponent<RectTransform>()) {
            UiRectF r = rt->ScreenRect();
            clip = clip ? clip->Intersect(r) : r;
        }
    for (auto* g : go.GetComponents<Graphic>())
        if (g->enabled()) out.push_back({g, canvas, index, clip});
    for (Transform* child : go.transform().children()) Walk(child->gameObject(), canvas, index, clip, out);
}

}  // namespace

std::vector<Canvas*> RootCanvasesInOrder(World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->enabled() && !HasCanvasAbove(c->gameObject())) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<CanvasGraphic> CollectCanvasGraphics(World& world) {
    std::vector<CanvasGraphic> out;
    auto roots = RootCanvasesInOrder(world);
    for (size_t i = 0; i < roots.size(); ++i) Walk(roots[i]->gameObject(), roots[i], static_cast<int>(i), std::nullopt, out);
    return out;
}

}  // namespace Engine
