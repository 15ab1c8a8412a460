#include "engine/render/VirtualCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {
std::vector<VirtualCamera*>& List() {
    static std::vector<VirtualCamera*> list;
    return list;
}
uint64_t g_activations = 0;
}  // namespace

void VirtualCamera::SetPriority(int p) {
    if (p > priority_) activation_ = ++g_activations;
    priority_ = p;
}

void VirtualCamera::OnEnable() {
    activation_ = ++g_activations;
    List().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(List(), this); }

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() { return List(); }

VirtualCamera* VirtualCamera::Live(const World& world) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : List()) {
        if (&v->gameObject().world() != &world) continue;
        if (!best || v->priority_ > best->priority_ ||
            (v->priority_ == best->priority_ && v->activation_ > best->activation_))
            best = v;
    }
    return best;
}

CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float t) {
    float s = Clamp01(t);
    s = s * s * (3.f - 2.f * s);
    CameraPose p;
    p.position = glm::mix(from.position, to.position, s);
    p.rotation = glm::slerp(from.rotation, to.rotation, s);
    p.fieldOfView = Lerp(from.fieldOfView, to.fieldOfView, s);
    return p;
}

CameraPose CameraBrain::Current() const {
    CameraPose p;
    p.position = transform().position();
    p.rotation = transform().rotation();
    if (const Camera* cam = GetComponent<Camera>()) p.fieldOfView = cam->fieldOfView;
    return p;
}

void CameraBrain::Apply(const CameraPose& pose) {
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = pose.fieldOfView;
}

void CameraBrain::LateUpdate() { Step(world().time().unscaledDeltaTime); }

void CameraBrain::Step(float realDelta) {
    VirtualCamera* live = VirtualCamera::Live(world());
    if (!live) {
        live_.Reset();
        hadLive_ = false;
        blending_ = false;
        return;
    }
    CameraPose target;
    target.position = live->transform().position();
    target.rotation = live->transform().rotation();
    target.fieldOfView = live->fieldOfView;

    if (live_.get() != live) {
        // The first virtual camera of a scene cuts; later changes blend from
        // wherever the view is now, even in the middle of another blend.
        blending_ = hadLive_ && blendTime > 0.f;
        blendElapsed_ = 0.f;
        blendFrom_ = Current();
        live_.Reset(live);
        hadLive_ = true;
    }
    if (blending_) {
        blendElapsed_ += std::max(0.f, realDelta);
        float t = blendElapsed_ / blendTime;
        if (t >= 1.f) {
            blending_ = false;
            Apply(target);
        } else {
            Apply(BlendPoses(blendFrom_, target, t));
        }
        return;
    }
    Apply(target);
}

}  // namespace Engine
