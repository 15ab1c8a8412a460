#pragma once
// Axis-aligned boxes of meshes and renderers, and the camera frustum test that
// culls them. Named apart from the colliders' Bounds (engine/physics), so a
// file may use both.
#include <array>

#include "engine/core/Math.h"

namespace Engine {

struct Mesh;

struct Aabb {
    Vector3 min{0.f};
    Vector3 max{0.f};
    bool empty = true;

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    void Encapsulate(const Vector3& p);
    // The box around this box after the affine `m`.
    Aabb Transformed(const glm::mat4& m) const;

    static Aabb Of(const Mesh& mesh);
};

// The six planes of a view-projection (OpenGL clip range), normals inward:
// a point is inside when dot(n, p) + d >= 0 for all six.
struct Frustum {
    std::array<Vector4, 6> planes{};

    static Frustum FromViewProjection(const glm::mat4& viewProjection);
    bool Intersects(const Aabb& box) const;
    bool Contains(const Vector3& p) const;
};

}  // namespace Engine
