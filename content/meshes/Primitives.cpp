/*
 * Builds the basic shapes in memory, by default centred on the origin and fitting in a unit cube,
 * as parallel lists of positions, normals and texture coordinates plus triangle indices. Each
 * builder starts from an empty named mesh and appends vertices, with indices offset by the count
 * already there. Flat shapes share one quad helper; the cylinder, cone and prism share one sweep
 * around the y axis. Every shape keeps the same clockwise winding, so a new face must follow it
 * too.
 */
#include "content/meshes/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace Content {
using Engine::Mesh;
using Engine::Vector2;
using Engine::Vector3;

namespace {
constexpr float kPi = glm::pi<float>();

// The corners must run so that cross(c - a, b - a) points along n; the reverse order would turn
// the face inwards. Corners are not shared between quads, which keeps a box's edges hard.
void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (auto& p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    m.uvs.insert(m.uvs.end(), {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)});
    // Clockwise seen from outside, as a left-handed engine winds front faces.
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// Registration receives only the mesh, so its name has to be set here.
std::shared_ptr<Mesh> Named(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    return m;
}
}  // namespace

std::shared_ptr<Mesh> MakeBox(float size) {
    auto m = Named("Box");
    float h = size * 0.5f;
    // +x, -x, +y, -y, +z, -z
    AddQuad(*m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    AddQuad(*m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    AddQuad(*m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    AddQuad(*m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    AddQuad(*m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    AddQuad(*m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    return m;
}

std::shared_ptr<Mesh> MakeRoundedBox(float radius, int segments) {
    // A unit box whose edges are rounded: a sphere of `radius` swept to the
    // corners, made by pushing a cube's points outward. Each face's grid puts
    // all its rows in the rounded bands and one wide cell across the flat
    // middle, so the edges are smooth and the flat faces cost two triangles.
    auto m = Named("RoundedBox");
    const float h = 0.5f;
    radius = std::clamp(radius, 0.f, h);
    // Half the side of the core box that the rounding surrounds: 0.38 for the default radius of
    // 0.12.
    const float inner = h - radius;
    const int s = std::max(1, segments);
    std::vector<float> t;  // 0..1 along a face edge
    for (int k = 0; k <= s; ++k) t.push_back(radius * float(k) / float(s));
    for (int k = 0; k <= s; ++k) t.push_back(1.f - radius + radius * float(k) / float(s));
    // At radius 0.5 both bands contain 0.5; dropping the second copy avoids a row of empty cells.
    // With one segment, 0, 0.5, 0.5, 1 becomes 0, 0.5, 1.
    if (radius >= h) t.erase(t.begin() + s + 1);  // the two bands meet in the middle
    const int n = static_cast<int>(t.size()) - 1;
    auto face = [&](Vector3 origin, Vector3 du, Vector3 dv) {
        uint32_t base = static_cast<uint32_t>(m->positions.size());
        // Used only when the radius is 0 and a point has no offset from the core; du and dv must
        // be ordered so that this points outward.
        const Vector3 flat = glm::normalize(glm::cross(dv, du));
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                Vector3 p = origin + du * t[i] + dv * t[j];
                // The nearest core point. For the corner (0.5, 0.5, 0.5) it is 0.38 on each axis,
                // so the normal is the diagonal and the vertex lands at about 0.449 on each axis.
                // Neighbouring faces compute the same result along their common edge, so the seam
                // closes and shades smoothly.
                Vector3 c = glm::clamp(p, Vector3(-inner), Vector3(inner));
                Vector3 dir = p - c;
                float len = glm::length(dir);
                Vector3 nrm = len > 1e-6f ? dir / len : flat;
                m->positions.push_back(c + nrm * radius);
                m->normals.push_back(nrm);
                m->uvs.emplace_back(t[i], t[j]);
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                uint32_t a = base + j * (n + 1) + i, b = a + 1, c = a + (n + 1), d = c + 1;
                m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
            }
    };
    face({h, -h, -h}, {0, 0, 1}, {0, 1, 0});
    face({-h, -h, h}, {0, 0, -1}, {0, 1, 0});
    face({-h, h, -h}, {1, 0, 0}, {0, 0, 1});
    face({-h, -h, h}, {1, 0, 0}, {0, 0, -1});
    face({h, -h, h}, {-1, 0, 0}, {0, 1, 0});
    face({-h, -h, -h}, {1, 0, 0}, {0, 1, 0});
    return m;
}

std::shared_ptr<Mesh> MakePlane() {
    auto m = Named("Plane");
    AddQuad(*m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
    return m;
}

std::shared_ptr<Mesh> MakeSphere(int rings, int sectors) {
    auto m = Named("Sphere");
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * float(r) / rings;
        // The last column repeats the first one's positions with u = 1; sharing them would squeeze
        // the whole texture backwards into the final sector.
        for (int s = 0; s <= sectors; ++s) {
            float theta = 2.f * kPi * float(s) / sectors;
            Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            m->positions.push_back(n * 0.5f);
            m->normals.push_back(n);
            m->uvs.emplace_back(float(s) / sectors, float(r) / rings);
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sectors; ++s) {
            uint32_t a = r * (sectors + 1) + s, b = a + 1, c = a + (sectors + 1), d = c + 1;
            // In the first and last rings one triangle of each pair collapses at the pole, which
            // is harmless and keeps the indexing uniform.
            m->indices.insert(m->indices.end(), {a, b, c, b, d, c});
        }
    return m;
}

namespace {
// Side and caps of a solid of revolution between y = -0.5 and 0.5 with the
// given bottom and top radii.
std::shared_ptr<Mesh> Revolve(const char* name, float bottom, float top, int sectors) {
    auto m = Named(name);
    // The outward normal leans up by the radius lost over the height: for the cone, (1, 0.5) is
    // perpendicular to the side's direction (-0.5, 1).
    float slope = (bottom - top);  // over a height of 1
    for (int s = 0; s <= sectors; ++s) {
        float t = 2.f * kPi * float(s) / sectors;
        float c = std::cos(t), sn = std::sin(t);
        Vector3 n = glm::normalize(Vector3(c, slope, sn));
        m->positions.emplace_back(c * bottom, -0.5f, sn * bottom);
        m->normals.push_back(n);
        m->uvs.emplace_back(float(s) / sectors, 0.f);
        // With a top radius of 0 these all meet at the apex but stay separate vertices, so each
        // keeps its own sector's normal.
        m->positions.emplace_back(c * top, 0.5f, sn * top);
        m->normals.push_back(n);
        m->uvs.emplace_back(float(s) / sectors, 1.f);
    }
    for (int s = 0; s < sectors; ++s) {
        uint32_t a = s * 2, b = a + 1, c = a + 2, d = a + 3;
        m->indices.insert(m->indices.end(), {a, b, c, c, b, d});
    }
    // Caps need their own rim vertices, because the side's normals point outward rather than up or
    // down.
    auto cap = [&](float y, float radius, Vector3 n, bool up) {
        // A cone's tip has no cap.
        if (radius <= 0.f) return;
        uint32_t centre = static_cast<uint32_t>(m->positions.size());
        m->positions.emplace_back(0.f, y, 0.f);
        m->normals.push_back(n);
        m->uvs.emplace_back(0.5f, 0.5f);
        for (int s = 0; s <= sectors; ++s) {
            float t = 2.f * kPi * float(s) / sectors;
            m->positions.emplace_back(std::cos(t) * radius, y, std::sin(t) * radius);
            m->normals.push_back(n);
            m->uvs.emplace_back(0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t));
        }
        for (int s = 0; s < sectors; ++s) {
            uint32_t a = centre + 1 + s, b = a + 1;
            // The same fan seen from above and from below runs in opposite directions, so the
            // order flips to keep both caps facing out.
            if (up)
                m->indices.insert(m->indices.end(), {centre, b, a});
            else
                m->indices.insert(m->indices.end(), {centre, a, b});
        }
    };
    cap(0.5f, top, {0, 1, 0}, true);
    cap(-0.5f, bottom, {0, -1, 0}, false);
    return m;
}
}  // namespace

std::shared_ptr<Mesh> MakeCylinder(int sectors) { return Revolve("Cylinder", 0.5f, 0.5f, sectors); }
std::shared_ptr<Mesh> MakeCone(int sectors) { return Revolve("Cone", 0.5f, 0.f, sectors); }
// Three sectors put corners at 0, 120 and 240 degrees: (0.5, 0) and (-0.25, ±0.433) in x and z.
// Neighbouring sides share normals at the corners, so they shade as if curved.
std::shared_ptr<Mesh> MakePrism3() { return Revolve("Prism3", 0.5f, 0.5f, 3); }

// Registers the default sizes and detail levels. The name does not depend on the arguments:
// MakeBox(2) is also called "Box".
void RegisterPrimitiveMeshes() {
    Engine::Meshes::Register(MakeBox());
    Engine::Meshes::Register(MakeRoundedBox());
    Engine::Meshes::Register(MakePlane());
    Engine::Meshes::Register(MakeSphere());
    Engine::Meshes::Register(MakeCylinder());
    Engine::Meshes::Register(MakeCone());
    Engine::Meshes::Register(MakePrism3());
}

}  // namespace Content
