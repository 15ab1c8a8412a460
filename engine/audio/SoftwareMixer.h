#pragma once
// Renders every playing voice into float stereo frames at 48 kHz. The main
// loop changes sources through the calls below; whoever consumes the sound
// (the platform's device callback, the headless null sink, a test) calls
// Render. Render holds the lock only to copy the voices out and to write
// their new positions back, never while it mixes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace Engine {

class SoftwareMixer {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    static constexpr int kChannels = 2;
    // A gain change is spread over this many frames (5 ms), so a volume jump
    // or a stop never clicks.
    static constexpr int kRampFrames = 240;

    using SourceId = uint64_t;

    // The mixer the game's audio sources play through.
    static SoftwareMixer& Default();

    SourceId CreateSource();
    // Every voice of the source fades out over the ramp and ends.
    void DestroySource(SourceId source);

    void SetVolume(SourceId source, float volume);
    void SetGroup(SourceId source, AudioMixerGroupPtr group);
    void SetLoop(SourceId source, bool loop);
    void SetPaused(SourceId source, bool paused);
    // The source's own clip, from its beginning; replaces the one it had.
    void PlayMain(SourceId source, AudioClipPtr clip, bool loop);
    void StopMain(SourceId source);
    // Layered over the source's clip; ends by itself at the clip's end.
    void PlayOneShot(SourceId source, AudioClipPtr clip, float volumeScale = 1.f);
    // Ends the source's one-shots too (the source was switched off).
    void StopAll(SourceId source);
    // The source's own clip has been started and has neither ended nor been
    // stopped. Pausing does not change it.
    bool IsMainPlaying(SourceId source) const;
    // Frames of the source's own clip played so far.
    uint64_t MainPosition(SourceId source) const;

    // Mixes `frames` stereo frames into `out` (overwritten).
    void Render(float* out, size_t frames);
    // Moves every voice on by `frames` as Render would, without making the
    // samples: for a run whose sound nobody hears or records.
    void Skip(size_t frames);
    // Whether anything listens to the rendered frames (a recording).
    bool HasTaps() const;

    // A sound device pulls from this mixer; the null sink stays quiet then.
    void SetDeviceAttached(bool attached);
    bool deviceAttached() const;

    // Receives every rendered block, on the rendering thread.
    using Tap = std::function<void(const float* interleaved, size_t frames)>;
    int AddTap(Tap tap);
    void RemoveTap(int id);

    // Drops every voice and source (tests).
    void Reset();
    size_t VoiceCount() const;
    uint64_t framesRendered() const;

private:
    struct Source {
        SourceId id = 0;
        float volume = 1.f;
        AudioMixerGroupPtr group;
        bool paused = false;
        bool loop = false;
        uint64_t mainVoice = 0;
        bool alive = true;
    };
    struct Voice {
        uint64_t id = 0;
        SourceId source = 0;
        AudioClipPtr clip;
        uint64_t frame = 0;
        bool loop = false;
        float scale = 1.f;
        float gain = 0.f;
        bool started = false;    // rendered at least once: `gain` is current
        bool releasing = false;  // fading out, then gone
    };
    struct Work {
        uint64_t voice;
        AudioClipPtr clip;
        uint64_t frame;
        bool loop;
        float gain;
        float target;
        bool started;
        bool releasing;
        bool paused;
        bool ended;
    };

    Source* FindSource(SourceId id);
    const Source* FindSource(SourceId id) const;
    Voice* FindVoice(uint64_t id);
    const Voice* FindVoice(uint64_t id) const;
    void Release(Voice& v);
    void ReleaseMain(Source& s);
    void Prune();
    // One frame's bookkeeping shared by Mix and Advance: wraps a loop, ramps
    // the gain `g` a step toward the target, and marks the voice ended when
    // its clip runs out or its release has faded; false once it has ended.
    static bool StepFrame(Work& w, size_t clipFrames, float target, float& g);
    static void Mix(Work& w, float* out, size_t frames);
    static void Advance(Work& w, size_t frames);
    void RenderOrSkip(float* out, size_t frames);

    mutable std::mutex mutex_;
    std::vector<Source> sources_;
    std::vector<Voice> voices_;  // in order of id
    uint64_t nextSource_ = 1;
    uint64_t nextVoice_ = 1;
    bool deviceAttached_ = false;
    uint64_t framesRendered_ = 0;

    std::mutex renderMutex_;  // one renderer at a time
    std::vector<Work> work_;

    mutable std::mutex tapMutex_;
    std::vector<std::pair<int, Tap>> taps_;
    int nextTap_ = 1;
};

}  // namespace Engine
