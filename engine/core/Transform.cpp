/*
 * Keeps a tree of local positions, rotations and scales and works out world values by going up
 * through the parents. World position, rotation and inverse rotation are cached until Changed
 * clears them for the transform and its whole subtree. Changed also gives each of them a new
 * stamp, by which SetPosition can tell whether its parent has moved since the last call.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace Engine {
namespace {
// Shared by all transforms, so no two changes get the same stamp.
uint64_t g_changeCounter = 0;
}

// With keepWorld, world position and rotation are kept but the local scale stays as it was, so the
// world scale may change. The new parent must not be a descendant, or walks up the tree would
// never end.
void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    // Read before the parent changes, since both are worked out through it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    havePlacement_ = false;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    // The parent is new even where the local pose came out the same.
    Changed();
    owner_.OnParentChanged();
}

void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

// Goes down one name per step: "Board/Tile" takes the first child named Board, then its first
// child named Tile, without trying a second Board. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->owner_.name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetLocalPosition(const Vector3& p) {
    // Setting what is there already changes nothing: the board's tiles set
    // their resting place every frame, and each change re-files colliders.
    if (localPosition_ == p) return;
    localPosition_ = p;
    Changed();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    if (localRotation_ == q) return;
    localRotation_ = q;
    Changed();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (localScale_ == s) return;
    localScale_ = s;
    Changed();
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1.f), localScale_);
    // Points are scaled, then rotated, then moved, and only then handed to the parent's matrix.
    return parent_ ? parent_->localToWorld() * m : m;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (!havePosition_) {
        position_ = parent_->TransformPoint(localPosition_);
        havePosition_ = true;
    }
    return position_;
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (!haveRotation_) {
        rotation_ = parent_->rotation() * localRotation_;
        haveRotation_ = true;
    }
    return rotation_;
}

// Multiplies the scales axis by axis and leaves rotation out, so it is not exact below a rotated
// parent with uneven scale.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    // Compared bit for bit: -0 and +0 may come out differently.
    if (!havePlacement_ || placementParentStamp_ != parent_->changeStamp_ ||
        std::memcmp(&placementWorld_, &p, sizeof p) != 0) {
        placementWorld_ = p;
        placementLocal_ = parent_->InverseTransformPoint(p);
        placementParentStamp_ = parent_->changeStamp_;
        havePlacement_ = true;
    }
    SetLocalPosition(placementLocal_);
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the local one is the parent's inverse times world.
    SetLocalRotation(parent_ ? parent_->inverseRotation() * q : q);
}

const Quaternion& Transform::inverseRotation() const {
    if (!haveInverseRotation_) {
        inverseRotation_ = glm::inverse(rotation());
        haveInverseRotation_ = true;
    }
    return inverseRotation_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localRotation_ * (local * localScale_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes TransformPoint from the outermost parent inwards. With position 1, scale 2 and no
    // rotation, local 3 becomes world 7, and (7 - 1) / 2 gives 3 again.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = glm::inverse(localRotation_) * (p - localPosition_);
    // Dividing by one changes nothing, to the last bit.
    return localScale_ == Vector3(1.f) ? p : p / localScale_;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // A target closer than about a millionth of a unit has no usable direction to normalise, so
    // the rotation is left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::Changed() {
    changeStamp_ = ++g_changeCounter;
    // Cleared before the owner is told, so a callback that reads this transform's world pose gets
    // the new one.
    havePosition_ = haveRotation_ = haveInverseRotation_ = false;
    owner_.OnTransformChanged();
    for (Transform* c : children_) c->Changed();
}

}  // namespace Engine
