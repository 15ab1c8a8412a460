#pragma once
// The sky behind a camera that stands still on a quiet screen (the title, a
// menu), kept between frames: the sky's gradient costs a full pass of
// per-pixel ray maths, while copying the kept picture in is close to a
// memory copy. Kept only once the same sky has been asked for twice in a
// row, so a moving camera pays nothing extra.
#include <epoxy/gl.h>

#include <cstdint>

namespace Platform {

class KeptSky {
public:
    KeptSky() = default;
    ~KeptSky();
    KeptSky(const KeptSky&) = delete;
    KeptSky& operator=(const KeptSky&) = delete;

    // Called once a frame with what identifies the sky (its colours, the
    // camera, the target's size). True when the frame should take its sky
    // from the kept picture; then `fill` has been called first if the kept
    // picture did not hold this sky yet, with the kept framebuffer bound.
    template <typename Fill>
    bool Use(uint64_t signature, int width, int height, Fill&& fill) {
        const bool steady = signature == last_;
        last_ = signature;
        if (held_ && signature == heldSignature_ && width == width_ && height == height_) return true;
        if (!steady || !Ensure(width, height)) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, width, height);
        fill();
        held_ = true;
        heldSignature_ = signature;
        return true;
    }
    // Copies the kept sky into the colour of `target` (same size, single-sampled).
    void CopyInto(GLuint target) const;
    // Lets the kept picture and its memory go (a screen that moves its camera).
    void Release();

private:
    bool Ensure(int width, int height);

    GLuint fbo_ = 0, texture_ = 0;
    int width_ = 0, height_ = 0;
    bool held_ = false, failed_ = false;
    uint64_t heldSignature_ = 0, last_ = 0;
};

}  // namespace Platform
