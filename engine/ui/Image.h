#pragma once
// A coloured shape or a picture, optionally filled only in part (a bar that
// grows from one side, or a clock-hand sweep).
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

class Image : public Graphic {
public:
    enum class Shape { Rectangle, RoundedRectangle, Circle, Star };
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1, RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    Shape shape = Shape::Rectangle;
    float cornerRadius = 12.f;   // canvas units, rounded rectangles
    float outlineWidth = 0.f;    // canvas units; 0 draws the shape solid
    SpritePtr sprite;            // drawn tinted by the colour, masked by the shape
    bool preserveAspect = false; // fit the picture inside the rectangle, centred

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Clamp01(v); }

private:
    float fillAmount_ = 1.f;
};

}  // namespace Engine
