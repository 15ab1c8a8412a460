/*
 * Start records the tile's built height, then lowers and tumbles it. While a collider on the
 * AvatarArea layer stays in the trigger, Update turns the flat distance to the avatar into a
 * height and a rotation. The pose depends on distance alone, not on time, so a tile sinks again as
 * the avatar moves off within range. Separately, the avatar's own body entering the tile reports
 * the ground type.
 */
#include "game/elements/DisplaceGround.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/avatar/PlayerMovement.h"
#include "game/elements/AvatarPosition.h"

namespace Ashvale::Levels {

using Engine::Quaternion;
using Engine::Vector3;

// The draws are quaternion components, not angles: a large turn about a
// random axis, which reads as a tile tumbling up from below.
Quaternion DisplaceGround::GetRandomRotation() {
    const float x = static_cast<float>(Engine::Random::Range(-45, 45));
    const float y = static_cast<float>(Engine::Random::Range(-45, 45));
    const float z = static_cast<float>(Engine::Random::Range(-45, 45));
    // The fixed w of 1 keeps the length above zero even when all three draws are 0. Small draws
    // already turn far: x = 1 alone gives 90 degrees, x = 10 alone about 169.
    return glm::normalize(Quaternion(1.f, x, y, z));
}

Vector3 DisplaceGround::GetRandomDirection() {
    switch (Engine::Random::Range(0, 3)) {
        case 0: return {0.f, 0.f, 1.f};
        case 1: return {0.f, 0.f, -1.f};
        default: return {1.f, 0.f, 0.f};
    }
}

namespace {

// The shortest turn from one unit vector onto another. Opposite vectors have
// no single shortest turn: a half turn about an axis across the first.
Quaternion FromTo(const Vector3& a, const Vector3& b) {
    const float c = glm::dot(a, b);
    if (c >= 1.f - 1e-6f) return Quaternion(1.f, 0.f, 0.f, 0.f);
    // Near opposite vectors s below would approach zero and the division would break down. The z
    // axis crossed with a vanishes when a lies along z, hence the second try with x.
    if (c <= -1.f + 1e-6f) {
        Vector3 axis = glm::cross(Vector3(0.f, 0.f, 1.f), a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vector3(1.f, 0.f, 0.f), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Vector3 axis = glm::cross(a, b);
    // For unit vectors s is twice the cosine of half the angle, which yields the half-angle
    // quaternion without trigonometry. At 90 degrees c = 0, s = 1.414, and both w and the axis
    // part come to 0.707.
    const float s = std::sqrt((1.f + c) * 2.f);
    return Quaternion(s * 0.5f, axis.x / s, axis.y / s, axis.z / s);
}

}  // namespace

// Both directions lie in the ground plane, so the result is no turn, a quarter turn or a half turn
// about the vertical: the tile ends flat and only its heading varies.
Quaternion DisplaceGround::GetRandomInitialRotation() {
    const Vector3 a = GetRandomDirection();
    const Vector3 b = GetRandomDirection();
    return glm::normalize(FromTo(a, b));
}

void DisplaceGround::Start() {
    // Holds a layer index compared for equality, not a bit mask.
    layerMask = Engine::Layers::NameToLayer("AvatarArea");
    initQuaternion = GetRandomRotation();
    finalRotation = gameObject().name().find("Normal") != std::string::npos ? GetRandomInitialRotation()
                                                                          : Quaternion(1.f, 0.f, 0.f, 0.f);
    localTransf = &transform();
    localTransf->SetLocalRotation(initQuaternion);
    const Vector3 p = localTransf->position();
    // Read before the tile is lowered, since this is the height it must return to.
    GROUND_REGULAR_POS = p.y;
    GROUND_DISPLACED_POS = p.y + displacement;
    localTransf->SetPosition(Vector3(p.x, GROUND_DISPLACED_POS, p.z));
}

void DisplaceGround::Update() {
    if (!onRange) return;
    FollowAvatar();
}

void DisplaceGround::FollowAvatar() {
    if (!localTransf) return;
    tempV3 = localTransf->position();
    const Vector3& avatar = Ashvale::Avatar::AvatarPosition::AVATAR_POSITION;
    tempv2a = Engine::Vector2(tempV3.x, tempV3.z);
    tempv2b = Engine::Vector2(avatar.x, avatar.z);
    distance = glm::length(tempv2a - tempv2b);
    // Runs from 0 at 5 units to 1 at 2.5. At 3.75 units it is 0.5, so a tile built at height 0
    // with the default displacement sits at -2, halfway through its turn.
    lerpValue = (distance - EFFECT_STARTS_AT) / (EFFECT_COMPLETED_AT - EFFECT_STARTS_AT);
    const float t = Engine::Clamp01(lerpValue);
    tempV3.y = GROUND_DISPLACED_POS + (GROUND_REGULAR_POS - GROUND_DISPLACED_POS) * t;
    localTransf->SetPosition(tempV3);
    localTransf->SetLocalRotation(glm::slerp(initQuaternion, finalRotation, t));
}

void DisplaceGround::OnTriggerStay(Engine::Collider& other) {
    if (other.gameObject().layer() == layerMask) onRange = true;
}

void DisplaceGround::OnTriggerExit(Engine::Collider& other) {
    if (other.gameObject().layer() == layerMask) onRange = false;
}

void DisplaceGround::OnTriggerEnter(Engine::Collider& other) {
    // Stepping on the tile is judged by the Avatar layer, while the range flag follows the
    // AvatarArea layer.
    if (other.gameObject().layer() != Engine::Layers::NameToLayer("Avatar")) return;
    auto* movement = other.gameObject().GetComponent<PlayerMovement>();
    if (!movement) return;
    playerMovement = movement;
    OnPlayerTrigger();
}

void DisplaceGround::OnPlayerTrigger() {
    if (auto* coordinator = Ashgrove::Avatar::AvatarGeneralManager::Get.get())
        coordinator->SetCurrentGround(MapEntity::ground);
}

}  // namespace Ashvale::Levels
