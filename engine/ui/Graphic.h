#pragma once
// Something drawn on a canvas: a colour, whether the pointer can hit it, and a
// tint that selectables set to show their state (kept apart from the colour
// so the content's colour and the state shading do not overwrite each other).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color{1.f, 1.f, 1.f, 1.f};
    bool raycastTarget = true;

    const Color& tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

    RectTransform* rectTransform() const;
    // Colour × tint × the alpha of every canvas group above.
    Color EffectiveColor() const;

private:
    Color tint_{1.f, 1.f, 1.f, 1.f};
};

// Product of the alphas of the canvas groups on the object and its parents.
float GroupAlpha(const GameObject& go);
// False when a canvas group on the object or above turns interaction off.
bool GroupsAllowInteraction(const GameObject& go);
bool GroupsBlockRaycasts(const GameObject& go);

}  // namespace Engine
