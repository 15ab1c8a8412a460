#pragma once
// Keeps the avatar in view: the camera glides toward the avatar plus an
// offset and looks at a point near it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class TrackingCamera : public Engine::Component {
public:
    // The followed object (its transform); found before the first frame.
    Engine::Ref<Engine::GameObject> target;
    // Share of the remaining way covered in 1/60 second, held within 0..1.
    float smoothSpeed = 0.125f;
    static constexpr float kTunedFrameRate = 60.f;
    // Editor-set: where the camera sits relative to the target.
    Engine::Vector3 offset{0.f};
    // Editor-set: the point the camera looks at, relative to the target.
    Engine::Vector3 _focusOffset{0.f};

    void Start() override;
    void Update() override;

    // One frame of following, without the frame loop (the component's Update).
    void Follow();
};
