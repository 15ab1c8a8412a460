// Boxes through matrices, and the frustum test that culls them.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Bounds.h"

namespace RenderTests {
namespace {
using Engine::Aabb;
using Engine::Frustum;
using Engine::Vector3;

// Grows a box from the empty state, so the corners may be given in any order.
Aabb Box(Vector3 min, Vector3 max) {
    Aabb b;
    b.Encapsulate(min);
    b.Encapsulate(max);
    return b;
}

TEST(Aabb, TransformedBoxHoldsEveryTransformedCorner) {
    const Aabb unit = Box(Vector3(-0.5f), Vector3(0.5f));
    // A move, a scale, a turn and all three combined. The 45 degree turn widens the unit box to
    // about 0.707 either side in x and z, while y stays at 0.5.
    const glm::mat4 matrices[] = {
        glm::translate(glm::mat4(1.f), Vector3(3, -2, 7)),
        glm::scale(glm::mat4(1.f), Vector3(0.96f, 1.8f, 0.2f)),
        glm::rotate(glm::mat4(1.f), glm::radians(45.f), Vector3(0, 1, 0)),
        glm::translate(glm::mat4(1.f), Vector3(1, 2, 3)) * glm::rotate(glm::mat4(1.f), 1.f, glm::normalize(Vector3(1, 2, 3))) *
            glm::scale(glm::mat4(1.f), Vector3(2, 0.5f, 1)),
    };
    for (const glm::mat4& m : matrices) {
        Aabb t = unit.Transformed(m);
        Aabb exact;
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the sign on each axis: i = 5 gives (0.5, -0.5, 0.5).
            Vector3 c((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            exact.Encapsulate(Vector3(m * glm::vec4(c, 1.f)));
        }
        // The corner hull is the tightest box; the transformed box must equal it.
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(t.min[a], exact.min[a], 1e-4f);
            EXPECT_NEAR(t.max[a], exact.max[a], 1e-4f);
        }
    }
    // An empty box must stay empty rather than become a point at the translation.
    EXPECT_TRUE(Aabb().Transformed(matrices[0]).empty);
}

TEST(Frustum, BoxesInsideTouchingAndOutside) {
    // Looking along +z from the origin, 90 degrees wide and high, near 1, far 10.
    glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(90.f), 1.f, 1.f, 10.f);
    // No view matrix is multiplied in, so the boxes below are given directly in camera space.
    Frustum f = Frustum::FromViewProjection(proj);
    struct Case {
        const char* what;
        Aabb box;
        bool visible;
    };
    // At 90 degrees the side planes lie where x or y equals plus or minus z. The box outside on
    // the left gets no nearer than x = -6 while z ends at 5; the one across reaches x = -3.5,
    // inside the plane at z = 4. The box around the camera has no corner in view, so testing
    // corners alone would lose it.
    const Case cases[] = {
        {"centre", Box({-0.5f, -0.5f, 4.f}, {0.5f, 0.5f, 5.f}), true},
        {"behind", Box({-0.5f, -0.5f, -5.f}, {0.5f, 0.5f, -4.f}), false},
        {"left, outside", Box({-9.f, -0.5f, 4.f}, {-6.f, 0.5f, 5.f}), false},
        {"across the left plane", Box({-5.5f, -0.5f, 4.f}, {-3.5f, 0.5f, 5.f}), true},
        {"past the far plane", Box({-0.5f, -0.5f, 10.5f}, {0.5f, 0.5f, 11.f}), false},
        {"across the far plane", Box({-0.5f, -0.5f, 9.5f}, {0.5f, 0.5f, 11.f}), true},
        {"between camera and near plane", Box({-0.1f, -0.1f, 0.2f}, {0.1f, 0.1f, 0.5f}), false},
        {"surrounds the camera", Box(Vector3(-50.f), Vector3(50.f)), true},
        {"empty", Aabb(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(f.Intersects(c.box), c.visible) << c.what;
    EXPECT_TRUE(f.Contains({0, 0, 5}));
    // At z = 5 the top plane is at y = 5, so 6 lies just outside.
    EXPECT_FALSE(f.Contains({0, 6, 5}));
}

}  // namespace
}  // namespace RenderTests
