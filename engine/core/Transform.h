#pragma once
// Position, rotation and scale of a game object relative to its parent.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Transform* parent() const { return parent_; }
    // Keeps the world pose when `keepWorld` is set, as re-parenting in an editor does.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return children_.at(i); }
    // Direct child by name, or a path of names separated by "/".
    Transform* Find(std::string_view path) const;
    Transform* root();

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);

    glm::mat4 localToWorld() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));

    // Bumped whenever this transform or one of its ancestors moves.
    uint64_t changeStamp() const { return changeStamp_; }

private:
    friend class GameObject;
    friend class World;
    void Changed();
    void DetachChild(Transform* child);

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.f};
    Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
    Vector3 localScale_{1.f};
    uint64_t changeStamp_ = 0;
    // The world position and rotation, worked out once after each change:
    // many components read them every frame and every physics step.
    mutable Vector3 position_{0.f};
    mutable Quaternion rotation_{1.f, 0.f, 0.f, 0.f};
    mutable bool havePosition_ = false;
    mutable bool haveRotation_ = false;
    // The inverse of the world rotation, kept for the same reason: turning
    // a child in world space undoes every rotation above it.
    mutable Quaternion inverseRotation_{1.f, 0.f, 0.f, 0.f};
    mutable bool haveInverseRotation_ = false;
    const Quaternion& inverseRotation() const;
    // The last world position set and the local one it came to, valid while
    // the parent is the same and has not moved (its change stamp): tiles set
    // the same world position every frame, and undoing the parents' poses
    // gives the same local position to the last bit every time.
    bool havePlacement_ = false;
    uint64_t placementParentStamp_ = 0;
    Vector3 placementWorld_{0.f};
    Vector3 placementLocal_{0.f};
};

}  // namespace Engine
