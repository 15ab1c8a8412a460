#pragma once
// Virtual cameras: poses the main camera can take. Among the active ones the
// highest priority is live (the most recently activated wins a tie), and the
// camera brain on the main camera blends to whichever becomes live.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class World;
class Camera;

class VirtualCamera : public Component {
public:
    float fieldOfView = 50.f;  // vertical, degrees

    int priority() const { return priority_; }
    // Raising a camera's priority counts as activating it, so of two at the
    // same priority the one raised last is live.
    void SetPriority(int p);

    void OnEnable() override;
    void OnDisable() override;

    // The live virtual camera of a world, or null when none is active.
    static VirtualCamera* Live(const World& world);
    static const std::vector<VirtualCamera*>& Enabled();

    uint64_t activationStamp() const { return activation_; }

private:
    int priority_ = 10;
    uint64_t activation_ = 0;
};

// A camera pose: where it is, which way it looks and how wide.
struct CameraPose {
    Vector3 position{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f;
};

// Blends of `t` (0..1) between two poses, eased in and out.
CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float t);

// Sits on the main camera and moves it to the live virtual camera. With no
// virtual camera active it leaves the camera where it is, so the camera's
// own behaviours (following the avatar) keep working.
class CameraBrain : public Component {
public:
    // Seconds of real time a change of live camera takes; real time so a
    // paused game still blends to its game-over view.
    float blendTime = 0.6f;

    void LateUpdate() override;

    const VirtualCamera* liveCamera() const { return live_.get(); }
    bool blending() const { return blending_; }

    // The work of one LateUpdate with an explicit delta (tests).
    void Step(float realDelta);

private:
    CameraPose Current() const;
    void Apply(const CameraPose& pose);

    Ref<VirtualCamera> live_;
    bool hadLive_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0.f;
    CameraPose blendFrom_;
};

}  // namespace Engine
