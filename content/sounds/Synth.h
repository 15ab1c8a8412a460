#pragma once
// The small synthesiser that makes the game's sounds when it starts: tones
// built from a few partials with soft envelopes, filtered noise, and a tiny
// note sequencer. Buffers of loops are circular, so a note that rings past
// the end carries on at the start and the seam is continuous.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Content::Synth {

constexpr int kRate = Engine::AudioClip::kSampleRate;

class Buffer {
public:
    // `seconds` is the exact length of a loop; a one-shot grows to fit.
    Buffer(float seconds, int channels, bool circular = false);
    // One part of a loop `seconds` long: only its frames from `windowStart`,
    // `windowFrames` of them, are kept and everything added elsewhere is
    // dropped, so a long loop can be made a part at a time. Each kept frame
    // gets exactly what it gets in the whole loop.
    Buffer(float seconds, int channels, size_t windowStart, size_t windowFrames);

    int channels() const { return channels_; }
    // The loop's or the sound's length; a window holds fewer (see samples()).
    size_t frames() const { return frames_; }
    bool circular() const { return circular_; }
    // Whether frames from `start`, `count` of them (wrapped round a loop),
    // reach any frame this buffer keeps.
    bool Touches(size_t start, size_t count) const;
    std::vector<float>& samples() { return data_; }
    const std::vector<float>& samples() const { return data_; }

    // Adds one frame with the gains of a pan (see PanGains). Past the end a
    // circular buffer wraps round; any other grows, so a tail is never cut.
    void Add(size_t frame, float value, float gainLeft, float gainRight) {
        if (frame >= frames_) {
            if (circular_) {
                frame %= frames_;
            } else {
                Grow(frame + 1);
            }
        }
        if (windowed_) {
            if (frame < windowStart_ || frame >= windowStart_ + windowFrames_) return;
            frame -= windowStart_;
        }
        if (channels_ == 1) {
            data_[frame] += value;
        } else {
            data_[2 * frame] += value * gainLeft;
            data_[2 * frame + 1] += value * gainRight;
        }
    }

    // Adds `count` mono frames from `start` with a pan's gains (a mono buffer
    // takes the left one), wrapping or growing as Add does.
    void AddSpan(size_t start, const float* mono, size_t count, float gainLeft, float gainRight);

    // Scales the buffer so its highest magnitude is `peak`.
    void Normalize(float peak);
    void Reverse();
    // A one-shot loses its silent tail and ends on a short fade; a loop is
    // taken as it is.
    Engine::AudioClipPtr ToClip(std::string name) const;

private:
    void Grow(size_t frames);
    size_t AudibleFrames() const;

    int channels_;
    size_t frames_;
    bool circular_;
    bool windowed_ = false;
    size_t windowStart_ = 0, windowFrames_ = 0;
    std::vector<float> data_;
};

struct Partial {
    float ratio = 1.f;   // times the note's frequency
    float amp = 1.f;
    float decay = 1.f;   // time constant multiplier: higher partials die sooner
};

struct Tone {
    float freq = 440.f;
    float glideTo = 0.f;  // frequency at the end of `length`; 0 keeps it
    float start = 0.f;    // seconds
    float length = 0.5f;  // seconds before the release
    float amp = 0.5f;
    float pan = 0.f;
    float attack = 0.005f;
    float decay = 0.f;    // exponential time constant in seconds; 0 holds
    float release = 0.05f;
    float vibratoHz = 0.f;
    float vibratoDepth = 0.f;  // fraction of the frequency
    float tremoloHz = 0.f;
    float tremoloDepth = 0.f;  // 0..1
    // None: a plain sine.
    std::vector<Partial> partials;
};

void AddTone(Buffer& b, const Tone& t);

// Every recipe ends the same way: brought to its peak, then named.
Engine::AudioClipPtr Finish(Buffer& b, float peak, std::string_view name);

// A loop made as it plays (a streamed clip): `compose` adds every note of
// the loop to the buffer it is given. It runs once over the whole loop, a
// few seconds at a time, to find the peak, and again for each second as it
// is played. The samples are those of composing into one buffer and Finish,
// without holding the loop in memory.
Engine::AudioClipPtr StreamLoop(float seconds, int channels, std::function<void(Buffer&)> compose, float peak,
                                std::string_view name);

// Equal-power gains for a pan from -1 (left) to 1 (right); 1 and 1 at the
// centre so a centred stereo sound is as loud as a mono one.
void PanGains(float pan, float& left, float& right);

struct Noise {
    float start = 0.f;
    float length = 0.2f;
    float amp = 0.2f;
    float pan = 0.f;
    float attack = 0.005f;
    float decay = 0.05f;   // 0 holds
    float release = 0.03f;
    // A resonant band: centre frequency moving from `from` to `to`.
    float from = 1000.f;
    float to = 1000.f;
    float q = 0.7f;
    uint32_t seed = 1;
};

void AddNoise(Buffer& b, const Noise& n);

// Equal-tempered pitch of a note number (69 = A 440).
float Note(int midi);

// Instruments for the sequencer.
enum class Voice { MusicBox, Pad, Bass, Pluck, Flute, Bell };
Tone Instrument(Voice v, int midi, float start, float length, float amp, float pan = 0.f);

struct NoteEvent {
    int midi;
    float beat;    // from the loop start
    float beats;   // how long it is held
};

// Adds notes of one instrument at a tempo.
void AddPart(Buffer& b, Voice v, const std::vector<NoteEvent>& notes, float bpm, float amp, float pan = 0.f);

}  // namespace Content::Synth
