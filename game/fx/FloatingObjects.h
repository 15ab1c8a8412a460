#pragma once
// Decorations that bob up and down and may spin about the vertical axis.
// The steps are per frame, not per second, as the props were tuned that way.
#include "engine/core/Component.h"

class FloatingObjects : public Engine::Component {
public:
    // Editor-set.
    float factor = 0.f;
    float speed = 0.f;
    bool rotate = false;
    float rotateSpeed = 0.f;  // degrees per frame

    void Update() override;
};
