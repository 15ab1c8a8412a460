// The primitive meshes every template draws with: the renderer culls faces
// by winding, so a triangle wound the wrong way vanishes from the screen.
#include <gtest/gtest.h>

#include "content/meshes/Primitives.h"
#include "engine/render/ShaderGlobals.h"

namespace RenderTests {
namespace {

// The cross product of two edges points to the side from which a, b, c run counter-clockwise, so
// its dot with the summed vertex normals is positive for a triangle wound outward. With a at the
// origin, b at (1,0,0) and c at (0,1,0) it is (0,0,1); swapping b and c flips it. Wrong triangles
// are counted, so a bad mesh gives one failure with a total.
TEST(PrimitiveMeshes, EveryTriangleFacesTheWayItsNormalsPoint) {
    const std::shared_ptr<Engine::Mesh> meshes[] = {Content::MakeBox(), Content::MakeRoundedBox(), Content::MakePlane(),
                                                    Content::MakeSphere(), Content::MakeCylinder(), Content::MakeCone()};
    for (const auto& m : meshes) {
        SCOPED_TRACE(m->name);
        ASSERT_EQ(m->positions.size(), m->normals.size());
        ASSERT_EQ(m->indices.size() % 3, 0u);
        for (const auto& n : m->normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-3f);
        int wrong = 0;
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
            // Must come before the reads below, as vector indexing is unchecked. Positions and
            // normals were found equal in size, so one bound covers both.
            ASSERT_LT(std::max({a, b, c}), m->positions.size());
            Engine::Vector3 face = glm::cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
            // The length is twice the triangle's area. A zero face would give a dot of 0 and be
            // counted as wrong.
            if (glm::length(face) < 1e-6f) continue;  // zero-area slivers at the poles
            Engine::Vector3 n = m->normals[a] + m->normals[b] + m->normals[c];
            if (glm::dot(face, n) <= 0.f) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "triangles wound inward";
    }
}

// The globals outlive a test, so they are cleared first to drop leftovers and again at the end to
// leave none behind.
TEST(ShaderGlobals, VectorsAreSharedAndUnsetOnesReadZero) {
    Engine::Shader::ClearGlobals();
    EXPECT_FALSE(Engine::Shader::HasGlobalVector("_AVATARposition"));
    EXPECT_EQ(Engine::Shader::GetGlobalVector("_AVATARposition"), Engine::Vector4(0.f));
    Engine::Shader::SetGlobalVector("_AVATARposition", {1, 0, 2, 0});
    Engine::Shader::SetGlobalVector("_AVATARposition", {3, 0, 4, 0});
    EXPECT_EQ(Engine::Shader::GetGlobalVector("_AVATARposition"), Engine::Vector4(3, 0, 4, 0));
    EXPECT_TRUE(Engine::Shader::HasGlobalVector("_AVATARposition"));
    Engine::Shader::ClearGlobals();
}

}  // namespace
}  // namespace RenderTests

namespace RenderTests {
namespace {

// Clamping a point to the inner box gives the nearest inner point, which must be `radius` away.
// For radius 0.12 the inner box reaches 0.38, so (0.5, 0, 0) clamps to (0.38, 0, 0). At 0.5 the
// inner box shrinks to the centre and the shape is a sphere.
TEST(PrimitiveMeshes, RoundedBoxesFillTheUnitBoxWithRoundEdges) {
    for (float radius : {0.05f, 0.12f, 0.3f, 0.5f}) {
        SCOPED_TRACE(radius);
        auto m = Content::MakeRoundedBox(radius, 3);
        Engine::Vector3 lo(1e9f), hi(-1e9f);
        for (size_t i = 0; i < m->positions.size(); ++i) {
            const auto& p = m->positions[i];
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            // Every point lies on the sphere of `radius` around the inner box.
            Engine::Vector3 c = glm::clamp(p, Engine::Vector3(-0.5f + radius), Engine::Vector3(0.5f - radius));
            EXPECT_NEAR(glm::length(p - c), radius, 1e-4f);
            // Normalizing a zero offset would give NaN, so a point on the inner box is reported by
            // the length check alone.
            if (glm::length(p - c) > 1e-4f) {
                EXPECT_GT(glm::dot(glm::normalize(p - c), m->normals[i]), 0.999f);
            }
        }
        EXPECT_NEAR(lo.x, -0.5f, 1e-5f);
        EXPECT_NEAR(hi.y, 0.5f, 1e-5f);
        EXPECT_NEAR(hi.z, 0.5f, 1e-5f);
    }
}

}  // namespace
}  // namespace RenderTests
