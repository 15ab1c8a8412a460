#pragma once
// Axis-aligned rectangles and the scale-and-offset maps that place interface
// elements on screen. Interface space has its origin at the lower left with y
// pointing up, so anchors (0, 0) are the lower-left corner.
#include <algorithm>

#include "engine/core/Math.h"

namespace Engine {

struct UiRectF {
    Vector2 min{0.f};
    Vector2 max{0.f};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    UiRectF Intersect(const UiRectF& o) const {
        UiRectF r{glm::max(min, o.min), glm::max(glm::max(min, o.min), glm::min(max, o.max))};
        return r;
    }
    UiRectF Expanded(float by) const { return {min - Vector2(by), max + Vector2(by)}; }
    static UiRectF FromCorners(Vector2 a, Vector2 b) { return {glm::min(a, b), glm::max(a, b)}; }
};

// p' = offset + scale * p
struct UiMap {
    Vector2 offset{0.f};
    Vector2 scale{1.f};

    Vector2 Apply(Vector2 p) const { return offset + scale * p; }
    Vector2 Inverse(Vector2 p) const {
        return {scale.x != 0.f ? (p.x - offset.x) / scale.x : 0.f, scale.y != 0.f ? (p.y - offset.y) / scale.y : 0.f};
    }
    UiMap Then(const UiMap& inner) const { return {Apply(inner.offset), scale * inner.scale}; }
    UiRectF Apply(const UiRectF& r) const { return UiRectF::FromCorners(Apply(r.min), Apply(r.max)); }
};

}  // namespace Engine
