#include "game/fx/TrackingCamera.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/avatar/AvatarGeneralManager.h"

using Ashgrove::Avatar::AvatarGeneralManager;

void TrackingCamera::Start() {
    // The avatar shares the camera's parent or lies below it; a camera at the
    // top of the scene looks through the scene's top objects instead.
    if (Engine::Transform* parent = transform().parent()) {
        if (auto* avatar = parent->gameObject().GetComponentInChildren<AvatarGeneralManager>())
            target = &avatar->gameObject();
        return;
    }
    for (Engine::GameObject* root : world().RootObjects()) {
        if (root->survivesLoads()) continue;
        if (auto* avatar = root->GetComponentInChildren<AvatarGeneralManager>()) {
            target = &avatar->gameObject();
            return;
        }
    }
}

void TrackingCamera::Update() { Follow(); }

void TrackingCamera::Follow() {
    if (!target) return;
    const Engine::Vector3 to = target->transform().position();
    const Engine::Vector3 from = transform().position();
    // `smoothSpeed` is the share covered in one frame at 60 frames a second;
    // a frame of another length covers the share that compounds to the same
    // glide, so the camera trails the avatar alike at any frame rate.
    const float perTunedFrame = Engine::Clamp01(smoothSpeed);
    const float frames = Engine::Time::deltaTime() * kTunedFrameRate;
    const float t = perTunedFrame >= 1.f ? 1.f : 1.f - std::pow(1.f - perTunedFrame, frames);
    transform().SetPosition(from + (to + offset - from) * t);
    transform().LookAt(to + _focusOffset);
}
