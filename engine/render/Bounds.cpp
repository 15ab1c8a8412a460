#include "engine/render/Bounds.h"

#include <cmath>

#include "engine/render/Mesh.h"

namespace Engine {

void Aabb::Encapsulate(const Vector3& p) {
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

Aabb Aabb::Transformed(const glm::mat4& m) const {
    if (empty) return *this;
    // Centre and extents through the matrix: the absolute rotation-scale part
    // spreads the extents, which is exact for the box's corners.
    Vector3 c = Vector3(m * Vector4(center(), 1.f));
    Vector3 e = extents();
    Vector3 r(0.f);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) r[row] += std::abs(m[col][row]) * e[col];
    Aabb b;
    b.min = c - r;
    b.max = c + r;
    b.empty = false;
    return b;
}

Aabb Aabb::Of(const Mesh& mesh) {
    Aabb b;
    for (const Vector3& p : mesh.positions) b.Encapsulate(p);
    return b;
}

Frustum Frustum::FromViewProjection(const glm::mat4& vp) {
    // Rows of the matrix; glm stores columns.
    auto row = [&](int r) { return Vector4(vp[0][r], vp[1][r], vp[2][r], vp[3][r]); };
    Frustum f;
    f.planes[0] = row(3) + row(0);  // left
    f.planes[1] = row(3) - row(0);  // right
    f.planes[2] = row(3) + row(1);  // bottom
    f.planes[3] = row(3) - row(1);  // top
    f.planes[4] = row(3) + row(2);  // near
    f.planes[5] = row(3) - row(2);  // far
    for (Vector4& p : f.planes) {
        float len = glm::length(Vector3(p));
        if (len > 0.f) p /= len;
    }
    return f;
}

bool Frustum::Intersects(const Aabb& box) const {
    if (box.empty) return false;
    for (const Vector4& p : planes) {
        // The corner furthest along the plane's normal.
        Vector3 v(p.x >= 0.f ? box.max.x : box.min.x, p.y >= 0.f ? box.max.y : box.min.y,
                  p.z >= 0.f ? box.max.z : box.min.z);
        if (glm::dot(Vector3(p), v) + p.w < 0.f) return false;
    }
    return true;
}

bool Frustum::Contains(const Vector3& v) const {
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), v) + p.w < 0.f) return false;
    return true;
}

}  // namespace Engine
