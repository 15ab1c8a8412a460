#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::EffectiveColor() const {
    Color c = color * tint_;
    c.a *= GroupAlpha(gameObject());
    return c;
}

float GroupAlpha(const GameObject& go) {
    float a = 1.f;
    if (!CanvasGroup::AnyExist()) return a;
    for (const Transform* t = &go.transform(); t; t = t->parent())
        for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled()) a *= Clamp01(g->alpha);
    return a;
}

namespace {
// Whether any enabled canvas group on the object or above it says no.
// Every widget asks each frame, so the components are read in place
// rather than gathered into a list.
template <typename Refuses>
bool AnyGroupRefuses(const GameObject& go, Refuses refuses) {
    if (!CanvasGroup::AnyExist()) return false;
    for (const Transform* t = &go.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && !g->destroyed() && g->enabled() && refuses(*g))
                return true;
    return false;
}
}  // namespace

bool GroupsAllowInteraction(const GameObject& go) {
    return !AnyGroupRefuses(go, [](const CanvasGroup& g) { return !g.interactable; });
}

bool GroupsBlockRaycasts(const GameObject& go) {
    return !AnyGroupRefuses(go, [](const CanvasGroup& g) { return !g.blocksRaycasts; });
}

}  // namespace Engine
