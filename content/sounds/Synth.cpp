#include "content/sounds/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Content::Synth {
namespace {

constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// One period of a sine, read with linear interpolation: far cheaper than
// std::sin per sample and clean well below anything audible.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table;
}

// `phase` in periods, kept within 0..1 by the caller.
inline float Sine(double phase) {
    const auto& t = SineTable();
    double x = phase * kTableSize;
    int i = static_cast<int>(x);
    float frac = static_cast<float>(x - i);
    i &= kTableSize - 1;
    return t[i] + (t[i + 1] - t[i]) * frac;
}

inline void Wrap(double& phase) {
    if (phase >= 1.0) phase -= std::floor(phase);
}

inline size_t Frames(float seconds) { return seconds > 0.f ? static_cast<size_t>(std::lround(seconds * kRate)) : 0; }

}  // namespace

Buffer::Buffer(float seconds, int channels, bool circular)
    : channels_(channels == 2 ? 2 : 1), frames_(std::max<size_t>(1, Frames(seconds))), circular_(circular),
      data_(frames_ * static_cast<size_t>(channels_), 0.f) {}

void Buffer::Normalize(float peak) {
    float high = 0.f;
    for (float s : data_) high = std::max(high, std::abs(s));
    if (high <= 0.f) return;
    float k = peak / high;
    for (float& s : data_) s *= k;
}

void Buffer::Reverse() {
    // Reversed, a silent tail would become a silent start.
    if (!circular_) {
        frames_ = std::max<size_t>(1, AudibleFrames());
        data_.resize(frames_ * static_cast<size_t>(channels_));
    }
    if (channels_ == 1) {
        std::reverse(data_.begin(), data_.end());
        return;
    }
    for (size_t i = 0, j = frames_ - 1; i < j; ++i, --j) {
        std::swap(data_[2 * i], data_[2 * j]);
        std::swap(data_[2 * i + 1], data_[2 * j + 1]);
    }
}

void Buffer::Grow(size_t frames) {
    // A quarter second at a time keeps the growing cheap.
    size_t want = std::max(frames, frames_ + static_cast<size_t>(kRate / 4));
    data_.resize(want * static_cast<size_t>(channels_), 0.f);
    frames_ = want;
}

size_t Buffer::AudibleFrames() const {
    const size_t ch = static_cast<size_t>(channels_);
    size_t end = frames_;
    while (end > 0) {
        bool quiet = true;
        for (size_t c = 0; c < ch; ++c) quiet = quiet && std::abs(data_[(end - 1) * ch + c]) < 1e-4f;
        if (!quiet) break;
        --end;
    }
    return end;
}

Engine::AudioClipPtr Buffer::ToClip(std::string name) const {
    if (circular_) return Engine::MakeClip(std::move(name), channels_, data_);
    const size_t ch = static_cast<size_t>(channels_);
    const size_t end = std::max<size_t>(1, AudibleFrames());
    std::vector<float> out(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(end * ch));
    const size_t fade = std::min<size_t>(end, kRate / 200);
    for (size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fade);
        for (size_t c = 0; c < ch; ++c) out[(end - 1 - i) * ch + c] *= g;
    }
    return Engine::MakeClip(std::move(name), channels_, std::move(out));
}

void PanGains(float pan, float& left, float& right) {
    float a = (std::clamp(pan, -1.f, 1.f) + 1.f) * static_cast<float>(std::numbers::pi) / 4.f;
    left = std::cos(a) * std::numbers::sqrt2_v<float>;
    right = std::sin(a) * std::numbers::sqrt2_v<float>;
}

float Note(int midi) { return 440.f * std::pow(2.f, (midi - 69) / 12.f); }

void AddTone(Buffer& b, const Tone& t) {
    const size_t start = Frames(t.start);
    const size_t held = std::max<size_t>(1, Frames(t.length));
    const size_t rel = Frames(t.release);
    const size_t total = held + rel;
    const size_t attack = Frames(t.attack);
    const float f0 = t.freq;
    const float f1 = t.glideTo > 0.f ? t.glideTo : t.freq;
    const double glideStep = std::pow(static_cast<double>(f1) / f0, 1.0 / static_cast<double>(held));
    float gl, gr;
    PanGains(t.pan, gl, gr);

    struct P {
        float ratio, amp, level, fall;
        double phase;
    };
    std::vector<P> parts;
    float ampSum = 0.f;
    const float nyquistGuard = 0.45f * kRate;
    static const std::vector<Partial> kPlain{Partial{}};
    for (const Partial& p : t.partials.empty() ? kPlain : t.partials) {
        if (p.ratio * std::max(f0, f1) * (1.f + t.vibratoDepth) >= nyquistGuard) continue;
        float fall = 1.f;
        if (t.decay > 0.f && p.decay > 0.f) fall = std::exp(-1.f / (t.decay * p.decay * kRate));
        parts.push_back({p.ratio, p.amp, 1.f, fall, 0.0});
        ampSum += p.amp;
    }
    if (parts.empty() || ampSum <= 0.f) return;
    const float scale = t.amp / ampSum;

    double freq = f0;
    const double vibStep = t.vibratoHz / kRate;
    const double tremStep = t.tremoloHz / kRate;
    double vibPhase = 0.0, tremPhase = 0.0;
    for (size_t i = 0; i < total; ++i) {
        float env = 1.f;
        if (i < attack) env = static_cast<float>(i) / static_cast<float>(attack);
        if (i >= held) env *= 1.f - static_cast<float>(i - held) / static_cast<float>(std::max<size_t>(1, rel));
        double f = freq;
        if (t.vibratoDepth > 0.f) {
            f *= 1.0 + t.vibratoDepth * Sine(vibPhase);
            vibPhase += vibStep;
            Wrap(vibPhase);
        }
        if (t.tremoloDepth > 0.f) {
            env *= 1.f - t.tremoloDepth * 0.5f * (1.f + Sine(tremPhase));
            tremPhase += tremStep;
            Wrap(tremPhase);
        }
        float v = 0.f;
        const double base = f / kRate;
        for (P& p : parts) {
            v += p.amp * p.level * Sine(p.phase);
            p.phase += base * p.ratio;
            Wrap(p.phase);
            p.level *= p.fall;
        }
        if (i < held) freq *= glideStep;
        b.Add(start + i, v * env * scale, gl, gr);
    }
}

void AddNoise(Buffer& b, const Noise& n) {
    const size_t start = Frames(n.start);
    const size_t held = std::max<size_t>(1, Frames(n.length));
    const size_t rel = Frames(n.release);
    const size_t attack = Frames(n.attack);
    const float fall = n.decay > 0.f ? std::exp(-1.f / (n.decay * kRate)) : 1.f;
    const double sweep = std::pow(static_cast<double>(n.to) / n.from, 1.0 / static_cast<double>(held));
    const float damping = 1.f / std::max(0.1f, n.q);
    float gl, gr;
    PanGains(n.pan, gl, gr);
    uint32_t state = n.seed ? n.seed : 1u;
    double centre = n.from;
    float low = 0.f, band = 0.f, level = 1.f;
    for (size_t i = 0; i < held + rel; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        float white = static_cast<float>(state) / 2147483648.f - 1.f;
        // A state-variable band-pass; kept well below the rate where it holds.
        float fc = static_cast<float>(std::min(centre, 8000.0));
        float k = 2.f * std::sin(static_cast<float>(std::numbers::pi) * fc / kRate);
        low += k * band;
        float high = white - low - damping * band;
        band += k * high;
        float env = level;
        if (i < attack) env *= static_cast<float>(i) / static_cast<float>(attack);
        if (i >= held) env *= 1.f - static_cast<float>(i - held) / static_cast<float>(std::max<size_t>(1, rel));
        level *= fall;
        if (i < held) centre *= sweep;
        b.Add(start + i, band * env * n.amp, gl, gr);
    }
}

Tone Instrument(Voice v, int midi, float start, float length, float amp, float pan) {
    Tone t;
    t.freq = Note(midi);
    t.start = start;
    t.amp = amp;
    t.pan = pan;
    switch (v) {
        case Voice::MusicBox:
            t.partials = {{1.f, 1.f, 1.f}, {2.f, 0.3f, 0.5f}, {3.f, 0.12f, 0.3f}, {4.07f, 0.05f, 0.2f}};
            t.attack = 0.003f;
            t.decay = 0.8f;
            t.length = length + 0.7f;
            t.release = 0.1f;
            break;
        case Voice::Pad:
            t.partials = {{1.f, 1.f, 1.f}, {2.f, 0.22f, 1.f}, {3.f, 0.07f, 1.f}};
            t.attack = std::min(0.6f, length * 0.4f);
            t.length = length;
            t.release = 0.7f;
            t.vibratoHz = 4.3f;
            t.vibratoDepth = 0.0025f;
            break;
        case Voice::Bass:
            t.partials = {{1.f, 1.f, 1.f}, {2.f, 0.35f, 0.6f}, {3.f, 0.1f, 0.4f}};
            t.attack = 0.012f;
            t.decay = 1.1f;
            t.length = length;
            t.release = 0.15f;
            break;
        case Voice::Pluck:
            t.partials = {{1.f, 1.f, 1.f}, {2.f, 0.45f, 0.6f}, {3.f, 0.2f, 0.4f}, {4.f, 0.1f, 0.3f}};
            t.attack = 0.004f;
            t.decay = 0.35f;
            t.length = length + 0.25f;
            t.release = 0.08f;
            break;
        case Voice::Flute:
            t.partials = {{1.f, 1.f, 1.f}, {2.f, 0.12f, 1.f}, {3.f, 0.04f, 1.f}};
            t.attack = 0.08f;
            t.length = length;
            t.release = 0.18f;
            t.vibratoHz = 5.f;
            t.vibratoDepth = 0.004f;
            break;
        case Voice::Bell:
            t.partials = {{1.f, 1.f, 1.f}, {2.76f, 0.4f, 0.5f}, {5.4f, 0.18f, 0.3f}, {8.93f, 0.07f, 0.2f}};
            t.attack = 0.002f;
            t.decay = 0.9f;
            t.length = length + 0.9f;
            t.release = 0.12f;
            break;
    }
    return t;
}

void AddPart(Buffer& b, Voice v, const std::vector<NoteEvent>& notes, float bpm, float amp, float pan) {
    const float beat = 60.f / bpm;
    for (const NoteEvent& n : notes) AddTone(b, Instrument(v, n.midi, n.beat * beat, n.beats * beat, amp, pan));
}

}  // namespace Content::Synth
