#pragma once
// The off-screen buffers of a frame: a multisampled HDR colour and depth
// target, the single-sampled copy it resolves into, and the bloom chain.
#include <epoxy/gl.h>

#include <vector>

namespace Platform {

struct ColorTarget {
    GLuint fbo = 0;
    GLuint texture = 0;
    int width = 0, height = 0;
};

class RenderTargets {
public:
    static constexpr int kBloomLevels = 6;

    RenderTargets() = default;
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // Makes the targets fit the drawable; false when the driver cannot make
    // even a single-sampled HDR target.
    // `bloomFirstDivisor`: the first bloom level is the frame divided by it;
    // `bloomLevels`: how many halvings the chain has (at most kBloomLevels).
    bool Ensure(int width, int height, int wantedSamples, int bloomFirstDivisor = 2, int bloomLevels = kBloomLevels);

    // Where the 3D pass draws.
    GLuint sceneFramebuffer() const { return samples_ > 0 ? msFbo_ : resolved_.fbo; }
    // Copies the multisampled pixels into the resolved texture.
    void Resolve();
    const ColorTarget& resolved() const { return resolved_; }
    const std::vector<ColorTarget>& bloom() const { return bloom_; }
    int samples() const { return samples_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();
    bool Create(int width, int height, int samples);

    int width_ = 0, height_ = 0, samples_ = 0, wanted_ = -1;
    int failedWidth_ = -1, failedHeight_ = -1;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    GLuint resolvedDepth_ = 0;
    ColorTarget resolved_;
    std::vector<ColorTarget> bloom_;
    int bloomDivisor_ = 2;
    int bloomLevels_ = kBloomLevels;
};

}  // namespace Platform
