#pragma once
// GL textures for engine textures, uploaded on first use and when their version changes.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace Engine {
struct Texture;
}

namespace Platform {

class GpuTextureCache {
public:
    GpuTextureCache() = default;
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // 0 when the texture has no pixels.
    GLuint Get(const Engine::Texture& texture);

private:
    struct Entry {
        GLuint id = 0;
        uint64_t version = 0;
        uint64_t uid = 0;
    };
    std::unordered_map<const Engine::Texture*, Entry> textures_;
};

}  // namespace Platform
