#pragma once
// A short text floating in the scene (the "+n" above the avatar): its text
// and the colour of its material, which fades.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class WorldLabel : public Engine::Component {
public:
    std::string text;
    Engine::Color color{1.f, 1.f, 1.f, 1.f};
    float fontSize = 36.f;  // pixels on the label's plane
};
