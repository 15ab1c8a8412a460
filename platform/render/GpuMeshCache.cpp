/*
 * Uploads engine meshes into vertex and index buffers and hands out the GL names needed to draw
 * them. Get looks a mesh up by address, returns the entry at once when version and uid still
 * match, and otherwise refills the same GL objects. It also stamps the entry with the current
 * frame number, which EndFrame advances and later uses to drop entries that have gone unused.
 */
#include "platform/render/GpuMeshCache.h"

#include <vector>

#include "engine/render/Mesh.h"

namespace Platform {
namespace {
void Free(GpuMesh& g) {
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    glDeleteVertexArrays(1, &g.vao);
}
}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, g] : meshes_) Free(g);
}

const GpuMesh& GpuMeshCache::Get(const Engine::Mesh& mesh) {
    // The key is the mesh's address, which a new mesh may reuse after an old one is gone; the uid
    // comparison below then forces a fresh upload. The returned reference survives later
    // insertions, but not the erase in EndFrame.
    GpuMesh& g = meshes_[&mesh];
    g.lastUsed = frame_;
    if (g.vao && g.version == mesh.version && g.uid == mesh.uid.value) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // Interleaved position, normal, uv; meshes without normals or uvs get
    // an upward normal and a zero uv.
    const size_t n = mesh.positions.size();
    std::vector<float> v;
    v.reserve(n * 8);
    for (size_t i = 0; i < n; ++i) {
        const auto& p = mesh.positions[i];
        auto nr = i < mesh.normals.size() ? mesh.normals[i] : Engine::Vector3(0.f, 1.f, 0.f);
        auto uv = i < mesh.uvs.size() ? mesh.uvs[i] : Engine::Vector2(0.f);
        v.insert(v.end(), {p.x, p.y, p.z, nr.x, nr.y, nr.z, uv.x, uv.y});
    }
    // The vertex array must be bound first, because it records both the index buffer binding and
    // the attribute layout set below.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.indices.size());
    g.version = mesh.version;
    g.uid = mesh.uid.value;
    return g;
}

void GpuMeshCache::EndFrame() {
    ++frame_;
    if (frame_ % 600 != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // Sweeps run every 600 frames, so an entry outlives the limit by up to one sweep: last
        // used at frame 599 it goes at 1200 (601 frames idle), but last used at 601 it stays until
        // 1800.
        if (frame_ - it->second.lastUsed > 600) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Platform
