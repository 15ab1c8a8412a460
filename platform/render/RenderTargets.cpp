/*
 * Creates and frees the framebuffers a frame is drawn through. Ensure is the entry point: it keeps
 * matching targets, and otherwise calls Create with falling sample counts until one is accepted.
 * Create builds the resolved target first, then the multisampled one if samples are wanted, then
 * the bloom chain, and releases everything if a step fails. After drawing, Resolve moves the
 * multisampled colour into the texture that later passes can sample.
 */
#include "platform/render/RenderTargets.h"
#include "platform/render/TextureSampling.h"

#include <algorithm>

namespace Platform {
namespace {

GLuint MakeColorTexture(int w, int h) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, w, h, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    SetClampedSampling(GL_LINEAR, GL_LINEAR);
    return t;
}

// A framebuffer with one HDR colour texture; the framebuffer stays bound.
ColorTarget MakeColorTarget(int w, int h) {
    ColorTarget t;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    t.texture = MakeColorTexture(w, h);
    t.width = w;
    t.height = h;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    return t;
}

bool Complete() { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

}  // namespace

RenderTargets::~RenderTargets() { Release(); }

void RenderTargets::Release() {
    if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
    if (msColor_) glDeleteRenderbuffers(1, &msColor_);
    if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
    if (resolvedDepth_) glDeleteRenderbuffers(1, &resolvedDepth_);
    msFbo_ = msColor_ = msDepth_ = resolvedDepth_ = 0;
    auto drop = [](ColorTarget& t) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.texture) glDeleteTextures(1, &t.texture);
        // Clearing the names makes a second Release harmless, which matters because Create, Ensure
        // and the destructor may each call it.
        t = ColorTarget{};
    };
    drop(resolved_);
    for (ColorTarget& b : bloom_) drop(b);
    bloom_.clear();
    width_ = height_ = samples_ = 0;
}

bool RenderTargets::Ensure(int width, int height, int wantedSamples, int bloomFirstDivisor, int bloomLevels) {
    bloomFirstDivisor = std::max(2, bloomFirstDivisor);
    bloomLevels = std::clamp(bloomLevels, 1, kBloomLevels);
    if (bloomFirstDivisor != bloomDivisor_ || bloomLevels != bloomLevels_) {
        bloomDivisor_ = bloomFirstDivisor;
        bloomLevels_ = bloomLevels;
        // No real size equals -1, so the early return below cannot match and the targets are
        // rebuilt.
        width_ = height_ = -1;  // the chain is remade at its new size
    }
    if (width == width_ && height == height_ && wantedSamples == wanted_ && resolved_.fbo) return true;
    // A size the driver refused once is not asked for again every frame.
    if (width == failedWidth_ && height == failedHeight_ && wantedSamples == wanted_) return false;
    // Remembers the request rather than the count obtained. If 8 was asked for and 4 was made, the
    // next call with 8 still matches and does not rebuild.
    wanted_ = wantedSamples;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request for 8 with a driver limit of 4 tries 4, 2, 1 and 0; after 0 the count becomes -1
    // and the loop ends.
    int samples = std::clamp(wantedSamples, 0, static_cast<int>(maxSamples));
    // Fall back to fewer samples, then none, where the driver refuses.
    for (; samples >= 0; samples = samples > 1 ? samples / 2 : samples - 1) {
        if (Create(width, height, samples)) {
            failedWidth_ = failedHeight_ = -1;
            return true;
        }
    }
    Release();
    failedWidth_ = width;
    failedHeight_ = height;
    return false;
}

bool RenderTargets::Create(int width, int height, int samples) {
    Release();
    width_ = width;
    height_ = height;
    samples_ = samples;

    resolved_ = MakeColorTarget(width, height);
    // Without multisampling the scene is drawn straight into the resolved framebuffer, so that one
    // needs a depth buffer of its own. MakeColorTarget left it bound, which both the attachment
    // and the completeness check rely on.
    if (samples == 0) {
        glGenRenderbuffers(1, &resolvedDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolvedDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolvedDepth_);
    }
    bool ok = Complete();

    if (ok && samples > 0) {
        glGenFramebuffers(1, &msFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        glGenRenderbuffers(1, &msColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA16F, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        glGenRenderbuffers(1, &msDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
        // The storage calls report a refused sample count or lack of memory through the GL error,
        // so completeness alone is not enough.
        ok = Complete() && glGetError() == GL_NO_ERROR;
    }

    // Doubled because the loop halves before making each level. A 1920x1080 frame with divisor 2
    // starts at 1920x1080 here and gets levels of 960x540, 480x270, 240x135 and so on; divisor 4
    // starts the chain at 480x270.
    int w = std::max(1, width * 2 / bloomDivisor_), h = std::max(1, height * 2 / bloomDivisor_);
    for (int i = 0; ok && i < bloomLevels_; ++i) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        bloom_.push_back(MakeColorTarget(w, h));
        ok = Complete();
        // Further halving would only repeat 1x1, so the chain can be shorter than bloomLevels_: a
        // 4x4 frame with divisor 2 stops after 2x2 and 1x1. Use the size of bloom() for the real
        // count.
        if (w == 1 && h == 1) break;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!ok) {
        Release();
        return false;
    }
    return true;
}

void RenderTargets::Resolve() {
    // With no samples the scene already went into the resolved target, and there is no
    // multisampled framebuffer to read.
    if (samples_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
    // Resolving samples needs source and destination rectangles of the same size. Only colour is
    // copied, so the scene's depth stays in the multisampled buffer.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Platform
