/*
 * Animates the figure by laying offsets and turns over the rest transforms recorded in Start.
 * Update reads the animator, works out body, head, arm and leg values for the current state, and
 * hands them to Pose part by part. Each pose is built from the recorded rest and not from the
 * previous frame, so nothing accumulates and a part given zeros returns to rest.
 */
#include "content/avatar/AvatarPose.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/avatar/AnimationState.h"

namespace Content {

using Engine::Vector3;

void AvatarPose::Start() {
    _animator = GetComponent<Engine::Animator>();
    // The parts must be assigned by now: one that is set later has no recorded rest, and Pose
    // leaves it alone.
    for (auto* r : {&model, &head, &armL, &armR, &legL, &legR}) Remember(*r);
}

void AvatarPose::Remember(const Engine::Ref<Engine::GameObject>& go) {
    if (!go) return;
    _rest.push_back({go, go->transform().localPosition(), go->transform().localRotation()});
}

const AvatarPose::Rest* AvatarPose::Find(const Engine::GameObject* go) const {
    for (auto& r : _rest)
        if (r.go.get() == go) return &r;
    return nullptr;
}

void AvatarPose::Pose(const Engine::Ref<Engine::GameObject>& go, Vector3 offset, Vector3 eulerDegrees) {
    if (!go) return;
    const Rest* rest = Find(go.get());
    if (!rest) return;
    go->transform().SetLocalPosition(rest->position + offset);
    // The turn is multiplied on the right, so it acts about the part's own rest axes.
    go->transform().SetLocalRotation(rest->rotation * Engine::EulerDegrees(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z));
}

void AvatarPose::Update() {
    if (!_animator) return;
    const int state = _animator->GetInteger("State");
    const bool slide = _animator->GetBool("slide");
    const float dt = Engine::Time::deltaTime();
    // A new state restarts its clock, so a slump always begins upright.
    if (state != _lastState) {
        _lastState = state;
        _stateTime = 0.f;
    }
    _stateTime += dt;
    // Only the phase follows the animator's speed; the jump and the slump keep their own pace.
    _phase += dt * _animator->speed;
    constexpr float kTau = 6.2831853f;

    Vector3 body(0.f), bodyTurn(0.f), headTurn(0.f);
    float arm = 0.f, leg = 0.f;
    switch (static_cast<AnimationState>(state)) {
        case AnimationState::WALKING:
            if (slide) {
                bodyTurn = Vector3(-12.f, 0.f, 0.f);
                arm = 35.f;
            } else {
                float s = std::sin(_phase * kTau * 2.f);
                // The absolute value gives two bobs per swing, one for each step.
                body.y = std::abs(s) * 0.03f;
                arm = s * 30.f;
                leg = -s * 28.f;
            }
            break;
        case AnimationState::CELEBRATING: {
            float s = std::sin(_stateTime * kTau * 1.5f);
            // The negative half is cut off, so the figure stands between jumps: 1.5 cycles a
            // second give a third of a second up, then a third down.
            body.y = std::max(0.f, s) * 0.18f;
            arm = 150.f;
            break;
        }
        case AnimationState::GAME_OVER: {
            // Reaches 1 after 0.6 seconds and stays there; at 0.3 seconds the body leans 12.5
            // degrees.
            float k = Engine::Clamp01(_stateTime / 0.6f);
            bodyTurn = Vector3(25.f * k, 0.f, 0.f);
            headTurn = Vector3(30.f * k, 0.f, 0.f);
            body.y = -0.05f * k;
            arm = -10.f * k;
            break;
        }
        default: {
            // At rest the child breathes.
            float s = std::sin(_phase * kTau * 0.5f);
            body.y = s * 0.008f;
            headTurn = Vector3(s * 2.f, 0.f, 0.f);
            break;
        }
    }
    Pose(model, body, bodyTurn);
    Pose(head, Vector3(0.f), headTurn);
    Pose(armL, Vector3(0.f), Vector3(arm, 0.f, state == static_cast<int>(AnimationState::CELEBRATING) ? -20.f : 0.f));
    // The right arm is mirrored only in a walk; in a slide both arms swing to the same side.
    Pose(armR, Vector3(0.f), Vector3(state == static_cast<int>(AnimationState::WALKING) && !slide ? -arm : arm, 0.f,
                                     state == static_cast<int>(AnimationState::CELEBRATING) ? 20.f : 0.f));
    Pose(legL, Vector3(0.f), Vector3(leg, 0.f, 0.f));
    Pose(legR, Vector3(0.f), Vector3(-leg, 0.f, 0.f));
}

}  // namespace Content
