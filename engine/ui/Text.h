#pragma once
// A text label. With rich text on, <b>…</b> and <color=#RRGGBB>…</color> tags
// style parts of the text.
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 24.f;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1.f;
    // A soft drop shadow keeps labels readable over the board; off while clear.
    Color shadowColor{0.f, 0.f, 0.f, 0.f};
    Vector2 shadowOffset{1.5f, -1.5f};  // canvas units

    void SetText(std::string t) { text = std::move(t); }
};

}  // namespace Engine
