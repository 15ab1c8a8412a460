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

    void SetText(std::string t) { text = std::move(t); }
};

}  // namespace Engine
