#pragma once
// Box colliders and kinematic rigid bodies. Trigger contacts are found after
// every physics step and reported to the components of both objects.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Rigidbody;

struct Bounds {
    Vector3 min{0.f};
    Vector3 max{0.f};
    bool Overlaps(const Bounds& o, float margin = 1e-4f) const {
        return min.x < o.max.x - margin && o.min.x < max.x - margin && min.y < o.max.y - margin &&
               o.min.y < max.y - margin && min.z < o.max.z - margin && o.min.z < max.z - margin;
    }
    Vector3 center() const { return (min + max) * 0.5f; }
};

class Collider : public Component {
public:
    bool isTrigger = false;

    void OnEnable() override;
    void OnDisable() override;

    virtual Bounds WorldBounds() const = 0;
    Rigidbody* attachedRigidbody() const { return attachedRigidbody_; }
    uint64_t colliderId() const { return id_; }

private:
    friend class PhysicsWorld;
    Rigidbody* attachedRigidbody_ = nullptr;
    uint64_t id_ = 0;
    bool dirty_ = true;
    bool registered_ = false;
    bool listed_ = false;  // in the physics world's collider list (maybe still after its removal)
    Bounds indexedBounds_{};
    bool indexed_ = false;
    bool inLarge_ = false;  // indexed in the list every body tests, not in the grid
    uint64_t candidateMark_ = 0;  // the last body test that took it as a candidate
    size_t movingSlot_ = 0;       // its place among the body colliders of the current step
};

class BoxCollider : public Collider {
public:
    Vector3 center{0.f};
    Vector3 size{1.f};

    Bounds WorldBounds() const override;
};

class Rigidbody : public Component {
public:
    bool isKinematic = true;

    void OnEnable() override;
    void OnDisable() override;

    Vector3 position() const;
    Quaternion rotation() const;
    // Takes effect at once.
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    // Applied at the next physics step.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

private:
    friend class PhysicsWorld;
    bool hasMove_ = false;
    bool hasTurn_ = false;
    Vector3 move_{0.f};
    Quaternion turn_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace Engine
