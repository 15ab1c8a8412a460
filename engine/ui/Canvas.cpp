/*
 * Finds how many screen pixels one canvas unit covers, and divides the screen size by that to get
 * the canvas size in units.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiScreen.h"

namespace Engine {

float Canvas::scaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.f;
    return scaler->ComputeScale(UiScreen::Size());
}

Vector2 Canvas::size() const { return UiScreen::Size() / scaleFactor(); }

float CanvasScaler::ComputeScale(Vector2 screen) const {
    float s = 1.f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        s = scaleFactor;
    } else {
        if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
        // A screen of 1600x600 against 800x600 gives logs of 1 and 0: a match of 0.5 scales by
        // about 1.41, and matchByAspect picks the height, scaling by 1.
        float logW = std::log2(screen.x / referenceResolution.x);
        float logH = std::log2(screen.y / referenceResolution.y);
        float m = Clamp01(matchWidthOrHeight);
        if (matchByAspect) m = logW < logH ? 0.f : 1.f;
        s = std::exp2(Lerp(logW, logH, m)) * extraScale;
    }
    // A zero or negative factor would fold the layout onto a point.
    return (s > 1e-4f && std::isfinite(s)) ? s : 1.f;
}

}  // namespace Engine
