#pragma once
// Vertex arrays for engine meshes, uploaded on first use and again when a
// mesh's version changes.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace Engine {
struct Mesh;
}

namespace Platform {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    uint64_t uid = 0;
    uint64_t lastUsed = 0;
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    const GpuMesh& Get(const Engine::Mesh& mesh);
    // Frees the buffers of meshes not drawn for a while; call once a frame.
    void EndFrame();

private:
    uint64_t frame_ = 0;
    std::unordered_map<const Engine::Mesh*, GpuMesh> meshes_;
};

}  // namespace Platform
