/*
 * Turns an engine texture's RGBA pixels into a GL texture and returns its name. An entry is found
 * by the texture's address and reused while version and uid match; otherwise the pixels, wrap mode
 * and filters are all set again on the same GL name.
 */
#include "platform/render/GpuTextureCache.h"

#include <algorithm>
#include <vector>

#include "engine/render/Texture.h"

namespace Platform {

GpuTextureCache::~GpuTextureCache() {
    for (auto& [tex, e] : textures_) glDeleteTextures(1, &e.id);
}

GLuint GpuTextureCache::Get(const Engine::Texture& t) {
    // Widened before multiplying so large sizes do not overflow int. A negative size gives a
    // meaningless product here, but the next line rejects it before the product matters.
    const size_t needed = static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
    if (t.width <= 0 || t.height <= 0 || t.rgba.size() < needed) return 0;
    Entry& e = textures_[&t];
    // A hit returns without binding anything, while an upload leaves the texture bound on the
    // active unit.
    if (e.id && e.version == t.version && e.uid == t.uid.value) return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows arrive top first; GL's first row is the bottom, so uv (0, 0) is
    // the image's bottom left as the meshes expect.
    std::vector<uint8_t> flipped(needed);
    // With a height of 4, output row 0 is read from source row 3 and output row 3 from source row
    // 0.
    const size_t row = static_cast<size_t>(t.width) * 4;
    for (int y = 0; y < t.height; ++y)
        std::copy_n(t.rgba.data() + static_cast<size_t>(t.height - 1 - y) * row, row,
                    flipped.data() + static_cast<size_t>(y) * row);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t.smooth) {
        // Mipmaps are built from the level just uploaded, so this has to follow glTexImage2D. The
        // other branch makes none and therefore needs a minifying filter that reads no mipmaps.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    e.version = t.version;
    e.uid = t.uid.value;
    return e.id;
}

}  // namespace Platform
