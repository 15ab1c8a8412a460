#pragma once
// Small clips with known samples and offline rendering of the default mixer.
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoftwareMixer.h"

namespace AudioTest {

// A mono clip holding one value throughout.
inline Engine::AudioClipPtr Constant(float value, size_t frames, const char* name = "constant") {
    return Engine::MakeClip(name, 1, std::vector<float>(frames, value));
}

// A mono clip whose frame i holds (i + 1) / frames: every position is told apart.
inline Engine::AudioClipPtr Ramp(size_t frames, const char* name = "ramp") {
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i + 1) / static_cast<float>(frames);
    return Engine::MakeClip(name, 1, std::move(s));
}

// Renders `frames` stereo frames of the default mixer.
inline std::vector<float> Render(size_t frames) {
    std::vector<float> out(frames * 2);
    Engine::SoftwareMixer::Default().Render(out.data(), frames);
    return out;
}

inline float Left(const std::vector<float>& s, size_t frame) { return s[2 * frame]; }

inline float PeakOf(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0.f;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

}  // namespace AudioTest
