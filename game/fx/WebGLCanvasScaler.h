#pragma once
// Fixes the interface scale of the canvas on its object, for builds whose
// screens want a set pixel scale rather than one that follows the screen.
#include "engine/core/Component.h"

class WebGLCanvasScaler : public Engine::Component {
public:
    float webScaleFactor = 0.29f;
    float mobileScaleFactor = 0.29f;

    void Start() override;
    void SetWebGLCanvasSize(float scaleFactor);
};
