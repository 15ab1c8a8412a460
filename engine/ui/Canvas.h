#pragma once
// A screen-space overlay that interface elements are drawn on. Canvases draw
// in ascending sortingOrder (equal orders in the order they were created), so
// a higher order lies on top and is hit first.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;

    // Canvas units per screen pixel come from a CanvasScaler on the same
    // object; without one a unit is a pixel.
    float scaleFactor() const;
    // The canvas size in its own units for the current screen.
    Vector2 size() const;
};

// How a canvas grows with the screen.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.f;                       // constant pixel size
    Vector2 referenceResolution{800.f, 600.f};     // scale with screen size
    // 0 follows the width, 1 the height, between them a blend in log space so
    // that doubling one side and halving the other cancels out.
    float matchWidthOrHeight = 0.f;
    // Chooses the match by the screen's shape instead: the width on a screen
    // narrower than the reference, the height on a wider one, so the whole
    // reference area always fits (portrait phones and wide monitors alike).
    bool matchByAspect = false;
    // A further factor on top of the screen's (the player's interface size).
    float extraScale = 1.f;

    float ComputeScale(Vector2 screen) const;
};

// Fades and locks a whole subtree: alphas multiply down the hierarchy, and a
// group that is not interactable makes every selectable below it disabled.
class CanvasGroup : public Component {
public:
    CanvasGroup() { ++live_; }
    ~CanvasGroup() override { --live_; }

    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // How many exist in any world. Every widget asks its groups each frame,
    // and most scenes have none: then nobody needs to walk up the hierarchy.
    static bool AnyExist() { return live_ > 0; }

private:
    static inline int live_ = 0;
};

// Clips the drawing and the hit testing of everything below it to its own
// rectangle, as a scroll view's viewport needs.
class RectMask2D : public Component {};

}  // namespace Engine
