/*
 * Carries a key from the board to its door. The trigger finds the door among the parent's children
 * and sets `taked`; Update then keeps the key beside the avatar until the door is within 1.5 units
 * and hands over to OpenCorroutine, which flies the key to the door's bone and calls Open.
 * RestartKey, run by the game manager's StartGame event, ends a flight and puts back the parent
 * and pose saved in Start.
 */
#include "game/elements/Key.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/elements/Door.h"
#include "game/flow/GameManager.h"
#include "game/fx/FloatingObjects.h"

using Engine::Vector3;

namespace {

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float length = glm::length(d);
    // A target within reach is returned exactly, so a long frame cannot overshoot it.
    if (length <= maxDelta || length == 0.f) return target;
    return current + d / length * maxDelta;
}

// Units of distance, and radians of turn, per second.
constexpr float kFlightSpeed = 0.02f * 60.f;
// The products are 1.2 units and 3 radians a second, so a half turn takes a little over one
// second.
constexpr float kTurnSpeed = 0.05f * 60.f;

bool SameDirection(const Vector3& a, const Vector3& b) { return Engine::NearlyEqual(a, b); }

}  // namespace

Vector3 Key::TurnStep(const Vector3& forward, const Vector3& target, float maxRadians) {
    const Vector3 from = glm::normalize(forward);
    const Vector3 to = glm::normalize(target);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.f, 1.f));
    if (angle <= maxRadians) return to;
    // Turned about the axis across both by a set angle: the same pace from
    // any facing. Exactly opposite facings share no such axis; a key held
    // upright turns about the vertical.
    Vector3 axis = glm::cross(from, to);
    if (glm::dot(axis, axis) < 1e-12f) {
        // This is the part of the up vector at right angles to `to`: for (0, 0, 1) the inner
        // product is (-1, 0, 0) and the outer one (0, 1, 0). A vertical `to` leaves nothing, so
        // the x axis stands in.
        axis = glm::cross(glm::cross(to, Vector3(0.f, 1.f, 0.f)), to);
        if (glm::dot(axis, axis) < 1e-12f) axis = Vector3(1.f, 0.f, 0.f);
    }
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * from;
}

void Key::Awake() { avatarLayer = Engine::Layers::NameToLayer("Avatar"); }

void Key::Start() {
    initPos = transform().position();
    initRot = transform().rotation();
    originalParent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
    // The game manager invokes StartGame on loading the gameplay scene as well as after a rewind,
    // so RestartKey has to cope with a key nobody has taken.
    if (GameManager::Get)
        GameManager::Get->StartGame.AddListener(this, [self = Engine::Ref<Key>(this)] {
            if (self) self->RestartKey();
        });
}

void Key::OnDestroy() {
    if (GameManager::Get) GameManager::Get->StartGame.RemoveListeners(this);
}

void Key::OnTriggerEnter(Engine::Collider& other) {
    if (other.gameObject().layer() != avatarLayer) return;
    if (Engine::Transform* parent = transform().parent()) {
        for (Door* door : parent->gameObject().GetComponentsInChildren<Door>(true)) {
            // The first door with the same index wins. Without a match and with no door from
            // before, the key just rides along.
            if (door->linkIndex == linkIndex) {
                myDoor = door;
                break;
            }
        }
    }
    player = &other.gameObject();
    taked = true;
    // The key now rides close to the avatar and must not be picked up again; RestartKey turns the
    // collider back on.
    if (auto* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(false);
}

void Key::Update() {
    if (!taked || !player) return;
    const Vector3 avatar = player->transform().position();
    if (myDoor && glm::distance(avatar, myDoor->transform().position()) <= 1.5f) {
        // Cleared so that the next Update returns at once and the flight is started a single time.
        taked = false;
        if (auto* floating = GetComponent<FloatingObjects>()) floating->SetEnabled(false);
        StartRoutine(OpenCorroutine());
    }
    const Vector3 own = transform().position();
    transform().SetPosition(Vector3(avatar.x + 0.3f, own.y, avatar.z - 0.3f));
}

Engine::Routine Key::OpenCorroutine() {
    Engine::Ref<Door> door = myDoor;
    if (!door || !door->keyBone) co_return;
    _flying = true;
    Engine::Ref<Engine::GameObject> bone = door->keyBone;
    const Vector3 target = bone->transform().position();
    const Vector3 avatar = player ? player->transform().position() : transform().position();
    const Vector3 doorPos = door->transform().position();
    Vector3 facing;
    // The key faces along the passage toward the avatar's side of the door: with `rotate` set, an
    // avatar at z 5 and a door at z 4 give +z.
    if (door->rotate)
        facing = avatar.z > doorPos.z ? Vector3(0.f, 0.f, 1.f) : Vector3(0.f, 0.f, -1.f);
    else
        facing = avatar.x < doorPos.x ? Vector3(-1.f, 0.f, 0.f) : Vector3(1.f, 0.f, 0.f);

    // The flight moves by distance and angle per second of game time, so it
    // takes as long at any frame rate (and holds still while the game is
    // paused). The figures are the 60 frames-a-second equivalents of 0.02 and
    // 0.05 a frame.
    double last = Engine::Time::time();
    while (true) {
        if (!door || !bone) break;
        const double now = Engine::Time::time();
        const float elapsed = static_cast<float>(now - last);
        last = now;
        const Vector3 position = transform().position();
        // Move and turn run side by side and can finish at different times; the door opens only
        // when both have arrived.
        if (glm::distance(position, target) < 0.01f && SameDirection(transform().forward(), facing)) {
            transform().SetParent(&bone->transform(), true);
            _flying = false;
            door->Open();
            co_return;
        }
        transform().SetPosition(MoveTowards(position, target, kFlightSpeed * elapsed));
        const Vector3 forward = transform().forward();
        if (!SameDirection(forward, facing)) {
            const Vector3 turned = TurnStep(forward, facing, kTurnSpeed * elapsed);
            if (glm::dot(turned, turned) > 1e-12f)
                transform().SetRotation(glm::quatLookAtLH(glm::normalize(turned), Vector3(0.f, 1.f, 0.f)));
        }
        co_await Engine::WaitEndOfFrame();
    }
    _flying = false;
}

void Key::RestartKey() {
    // A flight still running would go on moving the key after it was put back, and then open the
    // door.
    StopAllRoutines();
    _flying = false;
    transform().SetParent(originalParent ? &originalParent->transform() : nullptr, true);
    transform().SetPosition(initPos);
    transform().SetRotation(initRot);
    if (auto* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(true);
    if (auto* floating = GetComponent<FloatingObjects>()) floating->SetEnabled(true);
    taked = false;
    // Null until a pick-up has found the door, so an untouched key leaves its door alone.
    if (myDoor) myDoor->Close();
}
