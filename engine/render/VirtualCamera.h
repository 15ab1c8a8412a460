#pragma once
// Virtual cameras: poses the main camera can take. Among the active ones the
// highest priority is live (the most recently activated wins a tie), and the
// camera brain on the main camera blends to whichever becomes live.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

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

// Blends of `t` (0..1) between two poses, eased in and out.
CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float t);

// Sits on the main camera and shows the live virtual camera through it.
// The camera's own pose (where its own behaviours, such as following the
// avatar, put it) takes part as if it were a virtual camera of priority
// `ownPriority`: a virtual camera shows only while its priority is higher, so
// lowering the win or game-over camera to 1 hands the view back. The brain
// never moves the camera's transform, so those behaviours carry on
// undisturbed underneath; it sets the camera's view override instead.
class CameraBrain : public Component {
public:
    // Seconds of real time a change of shown camera takes; real time so a
    // paused game still blends to its game-over view.
    float blendTime = 0.6f;
    int ownPriority = 2;

    void LateUpdate() override;
    void OnDisable() override;

    // The virtual camera shown now, or null while the camera's own pose shows.
    const VirtualCamera* liveCamera() const { return live_.get(); }
    bool blending() const { return blending_; }

    // The work of one LateUpdate with an explicit delta (tests).
    void Step(float realDelta);

private:
    Ref<VirtualCamera> live_;
    bool started_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0.f;
    CameraPose blendFrom_;
};

}  // namespace Engine
