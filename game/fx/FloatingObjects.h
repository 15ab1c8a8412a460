#pragma once
// Decorations that bob up and down and may spin about the vertical axis.
// The props were tuned frame by frame at 60 frames a second; the figures keep
// that meaning and are scaled by each frame's duration.
#include "engine/core/Component.h"

class FloatingObjects : public Engine::Component {
public:
    // Editor-set.
    float factor = 0.f;
    float speed = 0.f;
    bool rotate = false;
    float rotateSpeed = 0.f;  // degrees per 1/60 second

    // The frame rate the per-frame figures were tuned at.
    static constexpr float kTunedFrameRate = 60.f;

    void Update() override;
};
