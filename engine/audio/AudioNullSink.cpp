#include "engine/audio/AudioNullSink.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace Engine {

Ref<AudioNullSink> AudioNullSink::active_;

void AudioNullSink::LateUpdate() {
    if (!active_) active_ = this;
    if (active_.get() != this) return;
    SoftwareMixer& mixer = SoftwareMixer::Default();
    if (mixer.deviceAttached()) {
        carry_ = 0.0;
        return;
    }
    Advance(world().time().unscaledDeltaTime);
}

void AudioNullSink::Advance(double seconds) {
    if (!(seconds > 0.0)) return;
    double exact = seconds * SoftwareMixer::kSampleRate + carry_;
    double whole = std::floor(exact);
    carry_ = exact - whole;
    auto frames = static_cast<size_t>(whole);
    constexpr size_t kBlock = 1024;
    buffer_.resize(kBlock * SoftwareMixer::kChannels);
    while (frames > 0) {
        size_t n = std::min(frames, kBlock);
        SoftwareMixer::Default().Render(buffer_.data(), n);
        frames -= n;
    }
}

}  // namespace Engine
