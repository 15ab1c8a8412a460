/*
 * Picks which virtual camera of a world is live and eases the real camera's view towards it.
 * Enabled virtual cameras sit in one list shared by all worlds, and a global counter stamps each
 * activation to settle ties. Once per LateUpdate the brain asks for the live one, compares it with
 * the one it showed before, and sets or clears the view override on the Camera of its own object.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>

#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {
EnabledList<VirtualCamera>& List() {
    static EnabledList<VirtualCamera> list;
    return list;
}
uint64_t g_activations = 0;
}  // namespace

void VirtualCamera::SetPriority(int p) {
    // Only a rise takes a new stamp; setting the same or a lower priority keeps the old place
    // among equals.
    if (p > priority_) activation_ = ++g_activations;
    priority_ = p;
}

void VirtualCamera::OnEnable() {
    activation_ = ++g_activations;
    List().Add(this);
}

void VirtualCamera::OnDisable() { List().Remove(this); }

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() { return List().Items(); }

VirtualCamera* VirtualCamera::Live(const World& world) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : List().Items()) {
        if (&v->gameObject().world() != &world) continue;
        // Stamps come from one counter and are never equal, so the winner does not depend on list
        // order.
        if (!best || v->priority_ > best->priority_ ||
            (v->priority_ == best->priority_ && v->activation_ > best->activation_))
            best = v;
    }
    return best;
}

CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float t) {
    float s = Clamp01(t);
    // Smoothstep: t = 0.25 gives 0.0625 * 2.5 = 0.156, 0.5 stays 0.5, and the speed is zero at
    // both ends.
    s = s * s * (3.f - 2.f * s);
    CameraPose p;
    p.position = glm::mix(from.position, to.position, s);
    p.rotation = glm::slerp(from.rotation, to.rotation, s);
    p.fieldOfView = Lerp(from.fieldOfView, to.fieldOfView, s);
    return p;
}

void CameraBrain::LateUpdate() { Step(world().time().unscaledDeltaTime); }

void CameraBrain::OnDisable() {
    if (Camera* cam = GetComponent<Camera>()) cam->ClearViewOverride();
    live_.Reset();
    // Makes the next Step after enabling cut to its target instead of blending from an old view.
    started_ = false;
    blending_ = false;
}

void CameraBrain::Step(float realDelta) {
    Camera* cam = GetComponent<Camera>();
    if (!cam) return;
    VirtualCamera* candidate = VirtualCamera::Live(world());
    VirtualCamera* live = candidate && candidate->priority() > ownPriority ? candidate : nullptr;

    CameraPose own;
    own.position = transform().position();
    own.rotation = transform().rotation();
    own.fieldOfView = cam->fieldOfView;
    CameraPose target = own;
    if (live) {
        target.position = live->transform().position();
        target.rotation = live->transform().rotation();
        target.fieldOfView = live->fieldOfView;
    }

    if (!started_ || live_.get() != live) {
        // The first frame cuts; later changes blend from what is shown now,
        // even from the middle of another blend.
        blending_ = started_ && blendTime > 0.f;
        blendElapsed_ = 0.f;
        // Must be read before the override changes below, as it is the pose shown until now.
        blendFrom_ = cam->viewPose();
        live_.Reset(live);
        started_ = true;
    }
    if (blending_) {
        blendElapsed_ += std::max(0.f, realDelta);
        float t = blendElapsed_ / blendTime;
        if (t < 1.f) {
            // blendFrom_ stays fixed while the target is read anew each step, so a blend towards a
            // moving camera still ends exactly on it.
            cam->SetViewOverride(BlendPoses(blendFrom_, target, t));
            return;
        }
        blending_ = false;
    }
    if (live)
        cam->SetViewOverride(target);
    else
        cam->ClearViewOverride();
}

}  // namespace Engine
