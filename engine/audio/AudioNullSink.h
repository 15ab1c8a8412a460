#pragma once
// Where the sound goes when no sound card takes it (headless runs, CI): the
// mixer is rendered in step with the real clock and the frames are dropped,
// or handed to the mixer's taps (a WAV file of the run). Clips still end and
// loops still wrap on time. Stays quiet while a device pulls from the mixer.
#include <vector>

#include "engine/audio/SoftwareMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class AudioNullSink : public Component {
public:
    // One sink renders: a second one (a scene's copy of the persistent
    // objects, waiting to be removed) must not advance the sound twice.
    void LateUpdate() override;

    // Renders `seconds` worth of frames now (fractions carry over).
    void Advance(double seconds);

private:
    static Ref<AudioNullSink> active_;
    double carry_ = 0.0;
    std::vector<float> buffer_;
};

}  // namespace Engine
