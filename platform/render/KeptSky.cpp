/*
 * Owns the texture and framebuffer that hold a kept sky, and copies that picture into a frame's
 * target. The header's Use calls Ensure once a signature has repeated, fills the framebuffer and
 * marks it held; CopyInto then blits it at the size Ensure recorded.
 */
#include "platform/render/KeptSky.h"

namespace Platform {

KeptSky::~KeptSky() { Release(); }

void KeptSky::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    // Zeroed names let Ensure build the target again later. A recorded failure is not reset, so a
    // refused format is not tried again after a release.
    fbo_ = texture_ = 0;
    width_ = height_ = 0;
    held_ = false;
}

bool KeptSky::Ensure(int width, int height) {
    if (failed_) return false;
    if (fbo_ && width == width_ && height == height_) return true;
    // New storage discards the old pixels, so the picture stops counting as held until Use has
    // filled it again.
    held_ = false;
    if (!texture_) glGenTextures(1, &texture_);
    if (!fbo_) glGenFramebuffers(1, &fbo_);
    // The scene's own format, so the copy is a plain copy.
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // The sky is then drawn every frame, as without keeping.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &texture_);
        fbo_ = texture_ = 0;
        failed_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void KeptSky::CopyInto(GLuint target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the target bound for both reading and drawing, so drawing can go on into it after the
    // copy.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace Platform
