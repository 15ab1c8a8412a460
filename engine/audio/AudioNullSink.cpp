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
    SoftwareMixer& mixer = SoftwareMixer::Default();
    // Nobody hears a null sink: unless a recording listens, the voices only
    // move on (in the same blocks, so they end on the same frames).
    const bool heard = mixer.HasTaps();
    if (heard) buffer_.resize(kBlock * SoftwareMixer::kChannels);
    while (frames > 0) {
        size_t n = std::min(frames, kBlock);
        if (heard)
            mixer.Render(buffer_.data(), n);
        else
            mixer.Skip(n);
        frames -= n;
    }
}

}  // namespace Engine
