/*
 * Renders notes and noise into sample buffers and packs them as clips. AddPart turns each note
 * into a Tone through Instrument, AddTone renders it into a mono scratch vector, and
 * Buffer::AddSpan mixes that into the buffer; AddNoise adds filtered noise. Finish then scales the
 * buffer and stores it whole. StreamLoop instead runs a compose function over windows of the loop,
 * first to find the peak and again for each stretch asked for, so compose must add the same notes
 * on every run.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace Content::Synth {
namespace {

// The top 12 bits of a phase choose one of 4096 table entries; the other 20 bits say how far it
// lies towards the next.
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;
constexpr int kFracBits = 32 - kTableBits;
constexpr float kFracScale = 1.f / static_cast<float>(1u << kFracBits);
// Phase increments are whole fractions of a period in 32 bits, so the phase
// wraps by itself.
constexpr double kPhaseScale = 4294967296.0 / kRate;

// One period of a sine, read with linear interpolation: far cheaper than
// std::sin per sample and clean well below anything audible.
const std::array<float, kTableSize + 1>& SineTable() {
    // The one extra entry closes the period, so Sine can read entry i + 1 even when i is 4095.
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table;
}

// A quarter period, phase 0x40000000, gives i = 1024 and frac = 0, which reads the sine's top, 1.
inline float Sine(const float* table, uint32_t phase) {
    uint32_t i = phase >> kFracBits;
    float frac = static_cast<float>(phase & ((1u << kFracBits) - 1)) * kFracScale;
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Negative frequencies become 0, because converting a negative double to an unsigned integer is
// undefined.
inline uint32_t Increment(double hz) { return static_cast<uint32_t>(std::max(0.0, hz) * kPhaseScale); }

// Zero and negative times give 0 frames, so a negative start lands on the first frame.
inline size_t Frames(float seconds) { return seconds > 0.f ? static_cast<size_t>(std::lround(seconds * kRate)) : 0; }

}  // namespace

// At least one frame is kept, so the modulo in AddSpan never divides by zero. A channel count
// other than 2 means mono. data_ is sized from the members before it, so they must stay declared
// ahead of it.
Buffer::Buffer(float seconds, int channels, bool circular)
    : channels_(channels == 2 ? 2 : 1), frames_(std::max<size_t>(1, Frames(seconds))), circular_(circular),
      data_(frames_ * static_cast<size_t>(channels_), 0.f) {}

// Here frames_ is the length of the whole loop while data_ holds just the window, so notes are
// placed as in the full loop. The window is cut at the loop's end: in a loop of 100 frames, a
// window of 20 from frame 90 keeps 10.
Buffer::Buffer(float seconds, int channels, size_t windowStart, size_t windowFrames)
    : channels_(channels == 2 ? 2 : 1), frames_(std::max<size_t>(1, Frames(seconds))), circular_(true),
      windowed_(true) {
    windowStart_ = std::min(windowStart, frames_);
    windowFrames_ = std::min(windowFrames, frames_ - windowStart_);
    data_.assign(windowFrames_ * static_cast<size_t>(channels_), 0.f);
}

// Tells whether a span, wrapped around the loop, reaches the window. With 100 frames and a window
// over the first 10, a span of 10 from frame 95 misses with its part 95 to 100 but meets with 0 to
// 5.
bool Buffer::Touches(size_t start, size_t count) const {
    if (!windowed_) return true;
    if (count == 0 || windowFrames_ == 0) return false;
    if (count >= frames_) return true;
    const size_t from = start % frames_;
    const size_t windowEnd = windowStart_ + windowFrames_;
    auto meets = [&](size_t lo, size_t hi) { return lo < windowEnd && windowStart_ < hi; };
    if (from + count <= frames_) return meets(from, from + count);
    return meets(from, frames_) || meets(0, from + count - frames_);
}

// Scales by the loudest sample held, in either channel, so the stereo balance stays. Silence is
// left alone, as it would divide by zero.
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
        // A circular buffer skips this, since cutting its end would change the loop's period. A
        // silent buffer keeps one frame.
        frames_ = std::max<size_t>(1, AudibleFrames());
        data_.resize(frames_ * static_cast<size_t>(channels_));
    }
    if (channels_ == 1) {
        std::reverse(data_.begin(), data_.end());
        return;
    }
    // Whole frames are swapped, so left and right stay in their own channels.
    for (size_t i = 0, j = frames_ - 1; i < j; ++i, --j) {
        std::swap(data_[2 * i], data_[2 * j]);
        std::swap(data_[2 * i + 1], data_[2 * j + 1]);
    }
}

void Buffer::Grow(size_t frames) {
    // A quarter second at a time keeps the growing cheap.
    size_t want = std::max(frames, frames_ + static_cast<size_t>(kRate / 4));
    // New frames are appended as silence and what is already mixed stays in place. ToClip trims
    // the unused surplus.
    data_.resize(want * static_cast<size_t>(channels_), 0.f);
    frames_ = want;
}

// Adds to what is there, wrapping at the loop's end: with 100 frames, 25 samples from frame 90 go
// to 90 to 99, then to 0 to 14. A mono buffer uses gainLeft alone.
void Buffer::AddSpan(size_t start, const float* mono, size_t count, float gainLeft, float gainRight) {
    if (count == 0) return;
    // Growing first means a buffer that does not loop never wraps in the modulo below.
    if (!circular_ && start + count > frames_) Grow(start + count);
    size_t done = 0;
    while (done < count) {
        size_t at = (start + done) % frames_;
        size_t n = std::min(count - done, frames_ - at);
        const float* src = mono + done;
        // Counted before the window cuts n down, so that a stretch outside the window is still
        // passed over and the loop ends.
        done += n;
        if (windowed_) {
            // Only the stretch inside the window, moved to the window's start.
            const size_t lo = std::max(at, windowStart_), hi = std::min(at + n, windowStart_ + windowFrames_);
            if (lo >= hi) continue;
            src += lo - at;
            n = hi - lo;
            at = lo - windowStart_;
        }
        if (channels_ == 1) {
            float* dst = data_.data() + at;
            for (size_t i = 0; i < n; ++i) dst[i] += src[i] * gainLeft;
        } else {
            float* dst = data_.data() + 2 * at;
            for (size_t i = 0; i < n; ++i) {
                dst[2 * i] += src[i] * gainLeft;
                dst[2 * i + 1] += src[i] * gainRight;
            }
        }
    }
}

// Counts frames up to the last one where either channel reaches 1e-4. It gives 0 for full silence,
// so callers raise the result to 1.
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
    // Kept as 16-bit: the synthesiser's own floats are far finer than any
    // device plays, and a loop would otherwise hold twice the memory.
    constexpr auto kStorage = Engine::AudioClip::Storage::Pcm16;
    // A loop is stored uncut and without a fade, either of which would be heard at its seam.
    if (circular_) return Engine::MakeClip(std::move(name), channels_, data_, kStorage);
    const size_t ch = static_cast<size_t>(channels_);
    const size_t end = std::max<size_t>(1, AudibleFrames());
    std::vector<float> out(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(end * ch));
    // The last 5 ms, or the whole clip if shorter, ramp down so the cut end does not click. With a
    // fade of 4 frames the last gains are 0.75, 0.5, 0.25 and 0.
    const size_t fade = std::min<size_t>(end, kRate / 200);
    for (size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fade);
        for (size_t c = 0; c < ch; ++c) out[(end - 1 - i) * ch + c] *= g;
    }
    return Engine::MakeClip(std::move(name), channels_, out, kStorage);
}

// Moves along a quarter circle, so the squares of the gains add up to 2 at each position and
// loudness holds. The centre gives 1 and 1, full left about 1.414 and 0.
void PanGains(float pan, float& left, float& right) {
    float a = (std::clamp(pan, -1.f, 1.f) + 1.f) * static_cast<float>(std::numbers::pi) / 4.f;
    left = std::cos(a) * std::numbers::sqrt2_v<float>;
    right = std::sin(a) * std::numbers::sqrt2_v<float>;
}

// Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
float Note(int midi) { return 440.f * std::pow(2.f, (midi - 69) / 12.f); }

// The attack lies inside the length and the release follows it, so a tone lasts length plus
// release. Partials are summed first, then shaped by attack, release and tremolo, and mixed into
// the buffer last.
void AddTone(Buffer& b, const Tone& t) {
    const size_t held = std::max<size_t>(1, Frames(t.length));
    const size_t rel = Frames(t.release);
    const size_t total = held + rel;
    // A part of a loop made alone skips the notes that do not sound in it.
    if (!b.Touches(Frames(t.start), total)) return;
    const size_t attack = std::min(Frames(t.attack), total);
    const float f0 = t.freq;
    const float f1 = t.glideTo > 0.f ? t.glideTo : t.freq;
    const float* table = SineTable().data();

    // Pitch moves (glide, vibrato) are slow: they are followed every kControl
    // samples, so the per-sample work is only the partials themselves.
    constexpr size_t kControl = 32;
    const size_t blocks = (total + kControl - 1) / kControl;
    std::vector<double> blockHz;
    if (f0 != f1 || t.vibratoDepth > 0.f) {
        blockHz.resize(blocks);
        // A constant ratio per sample makes the glide even in pitch: from 220 to 440 Hz it passes
        // about 311 Hz halfway. It arrives at the end of the held part, and the release stays
        // there.
        const double glideStep = std::pow(static_cast<double>(f1) / f0, 1.0 / static_cast<double>(held));
        // The vibrato phase moves a whole control block at a time, as it is read once per block.
        const uint32_t vibInc = Increment(t.vibratoHz) * static_cast<uint32_t>(kControl);
        uint32_t vibPhase = 0;
        for (size_t k = 0; k < blocks; ++k) {
            double f = f0 * std::pow(glideStep, static_cast<double>(std::min(k * kControl, held)));
            if (t.vibratoDepth > 0.f) f *= 1.0 + t.vibratoDepth * Sine(table, vibPhase);
            vibPhase += vibInc;
            blockHz[k] = f;
        }
    }

    static const std::vector<Partial> kPlain{Partial{}};
    const std::vector<Partial>& partials = t.partials.empty() ? kPlain : t.partials;
    // Partials that would come near half the sample rate at the tone's highest pitch are dropped,
    // as they would fold back as false tones. The sum takes in just the kept ones, so the test
    // here and in the loop below must agree.
    const float nyquistGuard = 0.45f * kRate;
    float ampSum = 0.f;
    for (const Partial& p : partials)
        if (p.ratio * std::max(f0, f1) * (1.f + t.vibratoDepth) < nyquistGuard) ampSum += p.amp;
    if (ampSum <= 0.f) return;

    // Silence far below hearing ends a ringing partial early.
    constexpr float kInaudible = 1e-5f;
    struct Live {
        float amp, fall, ratio;
        size_t n;
    };
    std::vector<Live> live;
    size_t end = 0;
    for (const Partial& p : partials) {
        if (p.ratio * std::max(f0, f1) * (1.f + t.vibratoDepth) >= nyquistGuard) continue;
        const float amp = p.amp / ampSum;
        float fall = 1.f;
        size_t n = total;
        // The partial's decay scales the tone's. tau is the time, in samples, in which the level
        // falls to 1/e.
        if (t.decay > 0.f && p.decay > 0.f) {
            const float tau = t.decay * p.decay * kRate;
            fall = std::exp(-1.f / tau);
            // Solves amp * e^(-n / tau) = kInaudible for n. At amp 1 that is about 11.5 time
            // constants, so a decay of 0.8 s ends after some 9.2 s, or with the tone if that is
            // sooner.
            if (amp > kInaudible) n = std::min(total, static_cast<size_t>(tau * std::log(amp / kInaudible)) + 1);
        }
        end = std::max(end, n);
        live.push_back({amp, fall, p.ratio, n});
    }
    // Kept between tones to reuse its memory, one per thread so that recipes running side by side
    // do not share it. The assign clears the tone before.
    thread_local std::vector<float> mono;
    mono.assign(end, 0.f);
    if (f0 == f1 && t.vibratoDepth <= 0.f) {
        // A steady pitch: a partial is Im(A z^n) with z = r e^(iw). Within a
        // block of kBlock samples it is Im(Z z^k) for a block start Z and a
        // table of z^k, so the samples of a block do not wait on one another
        // (the compiler runs them as vectors); Z moves on once a block, in
        // doubles, so long notes keep their pitch and level.
        constexpr size_t kBlock = 32;
        for (const Live& l : live) {
            const double w = 2.0 * std::numbers::pi * f0 * l.ratio / kRate;
            const double r = l.fall;
            float zr[kBlock], zi[kBlock];
            for (size_t k = 0; k < kBlock; ++k) {
                const double rk = std::pow(r, static_cast<double>(k));
                zr[k] = static_cast<float>(rk * std::cos(w * static_cast<double>(k)));
                zi[k] = static_cast<float>(rk * std::sin(w * static_cast<double>(k)));
            }
            const std::complex<double> step = std::polar(std::pow(r, static_cast<double>(kBlock)), w * kBlock);
            // A real start value makes the first sample 0, so a partial begins without a jump.
            std::complex<double> z(l.amp, 0.0);
            float* out = mono.data();
            for (size_t base = 0; base < l.n; base += kBlock) {
                const float a = static_cast<float>(z.real()), bi = static_cast<float>(z.imag());
                const size_t m = std::min(kBlock, l.n - base);
                // The imaginary part of (a + i bi)(zr + i zi), which is the partial's sample k of
                // this block.
                for (size_t k = 0; k < m; ++k) out[base + k] += a * zi[k] + bi * zr[k];
                z *= step;
            }
        }
    } else {
        for (const Live& l : live) {
            float level = l.amp;
            uint32_t phase = 0;
            for (size_t k = 0; k * kControl < l.n; ++k) {
                // The phase runs on across blocks and just its speed changes, so a pitch move
                // makes no click. blockHz covers the total length and l.n is never longer, so k
                // stays in range.
                const uint32_t inc = Increment(blockHz[k] * l.ratio);
                const size_t to = std::min(l.n, (k + 1) * kControl);
                for (size_t i = k * kControl; i < to; ++i) {
                    mono[i] += level * Sine(table, phase);
                    phase += inc;
                    level *= l.fall;
                }
            }
        }
    }

    {
        float g = 0.f;
        // With no attack the first loop does not run and the tone starts at full level.
        const float rise = attack ? 1.f / static_cast<float>(attack) : 0.f;
        for (size_t i = 0; i < std::min(attack, end); ++i, g += rise) mono[i] *= g;
        g = 1.f;
        const float fall = 1.f / static_cast<float>(std::max<size_t>(1, rel));
        // Falls from 1 at the end of the held part to 0 at the end of the release. It does nothing
        // when the partials have died out before then; the max stops rounding from turning the
        // gain negative.
        for (size_t i = held; i < end; ++i, g -= fall) mono[i] *= std::max(0.f, g);
    }
    if (t.tremoloDepth > 0.f) {
        const uint32_t tremInc = Increment(t.tremoloHz);
        uint32_t tremPhase = 0;
        for (size_t i = 0; i < end; ++i) {
            // The gain swings between 1 and 1 - tremoloDepth: a depth of 0.4 moves it between 1
            // and 0.6.
            mono[i] *= 1.f - t.tremoloDepth * 0.5f * (1.f + Sine(table, tremPhase));
            tremPhase += tremInc;
        }
    }
    // A mono buffer keeps a gain of 1, since it takes the left gain alone and a tone panned right
    // would fade away.
    float gl = 1.f, gr = 1.f;
    if (b.channels() == 2) PanGains(t.pan, gl, gr);
    b.AddSpan(Frames(t.start), mono.data(), end, gl * t.amp, gr * t.amp);
}

// White noise from a seeded generator goes through a band-pass whose centre sweeps from n.from to
// n.to. The same seed gives the same noise each time.
void AddNoise(Buffer& b, const Noise& n) {
    const size_t start = Frames(n.start);
    const size_t held = std::max<size_t>(1, Frames(n.length));
    const size_t rel = Frames(n.release);
    const size_t attack = Frames(n.attack);
    const float fall = n.decay > 0.f ? std::exp(-1.f / (n.decay * kRate)) : 1.f;
    // A constant ratio per sample, so a sweep from 400 to 1600 Hz passes 800 Hz halfway. n.from
    // must be above zero, as it is the divisor.
    const double sweep = std::pow(static_cast<double>(n.to) / n.from, 1.0 / static_cast<double>(held));
    // A higher q damps less and leaves a narrower, more ringing band; values under 0.1 count as
    // 0.1.
    const float damping = 1.f / std::max(0.1f, n.q);
    float gl, gr;
    PanGains(n.pan, gl, gr);
    // The shifts and xors below would stay at 0 for ever from a zero state, so seed 0 becomes 1.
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
        // Order matters: low uses the band of the sample before, high uses the new low, and band
        // then takes in the new high.
        low += k * band;
        float high = white - low - damping * band;
        band += k * high;
        float env = level;
        if (i < attack) env *= static_cast<float>(i) / static_cast<float>(attack);
        if (i >= held) env *= 1.f - static_cast<float>(i - held) / static_cast<float>(std::max<size_t>(1, rel));
        level *= fall;
        // The sweep stops with the held part, so the release fades at the last centre.
        if (i < held) centre *= sweep;
        b.Add(start + i, band * env * n.amp, gl, gr);
    }
}

// Scaling comes first because ToClip trims by a fixed threshold, which should judge the tail at
// its final level.
Engine::AudioClipPtr Finish(Buffer& b, float peak, std::string_view name) {
    b.Normalize(peak);
    return b.ToClip(std::string(name));
}

Engine::AudioClipPtr StreamLoop(float seconds, int channels, std::function<void(Buffer&)> compose, float peak,
                                std::string_view name) {
    channels = channels == 2 ? 2 : 1;
    const size_t frames = std::max<size_t>(1, Frames(seconds));
    // The peak, as Normalize finds it, from parts of a few seconds: a long
    // part makes few notes twice, a short one holds little.
    constexpr size_t kPeakPart = 8 * static_cast<size_t>(kRate);
    float high = 0.f;
    // A loop of 20 s is measured in parts of 8, 8 and 4 s. Each part wraps notes as the full loop
    // does, so a tail running over the end counts at the start too.
    for (size_t first = 0; first < frames; first += kPeakPart) {
        Buffer part(seconds, channels, first, std::min(kPeakPart, frames - first));
        compose(part);
        for (float s : part.samples()) high = std::max(high, std::abs(s));
    }
    const bool scale = high > 0.f;
    const float k = scale ? peak / high : 1.f;
    // Everything is captured by value, because the clip may call this after StreamLoop has
    // returned. compose is moved in here, so the peak search has to come before. The one k for all
    // stretches keeps their levels equal where they meet.
    auto render = [seconds, channels, compose = std::move(compose), scale, k](size_t first, size_t count,
                                                                              int16_t* out) {
        Buffer part(seconds, channels, first, count);
        compose(part);
        const std::vector<float>& s = part.samples();
        for (size_t i = 0; i < s.size(); ++i) out[i] = Engine::AudioClip::ToPcm(scale ? s[i] * k : s[i]);
    };
    return Engine::MakeStreamedClip(std::string(name), channels, frames, std::move(render));
}

// Fills in a Tone for one note, with times in seconds. A voice without its own decay or vibrato
// keeps Tone's defaults.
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
            // The note rings on past its written end, over the next ones: a written 0.25 s becomes
            // 0.95 s plus 0.1 s of release.
            t.length = length + 0.7f;
            t.release = 0.1f;
            break;
        case Voice::Pad:
            // A second voice a few cents sharp beats slowly against the first:
            // the warm movement of a pad without the cost of vibrato.
            t.partials = {{1.f, 1.f, 1.f}, {1.0035f, 0.6f, 1.f}, {2.f, 0.2f, 1.f}};
            // Short chords swell faster so they reach full level before they end: 1 s gives an
            // attack of 0.4 s, and from 1.5 s on it is 0.6 s.
            t.attack = std::min(0.6f, length * 0.4f);
            t.length = length;
            t.release = 0.7f;
            break;
        case Voice::Bass:
            t.partials = {{1.f, 1.f, 1.f}, {2.f, 0.35f, 0.6f}, {3.f, 0.1f, 0.4f}};
            t.attack = 0.012f;
            t.decay = 1.1f;
            // Not lengthened, unlike the struck voices, so low notes overlap by their short
            // release alone.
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
            // About 7 cents either way. Any vibrato sends the tone through AddTone's
            // block-by-block pitch path.
            t.vibratoDepth = 0.004f;
            break;
        case Voice::Bell:
            // The upper ratios are not whole numbers, which gives the metallic sound of a bell.
            t.partials = {{1.f, 1.f, 1.f}, {2.76f, 0.4f, 0.5f}, {5.4f, 0.18f, 0.3f}, {8.93f, 0.07f, 0.2f}};
            t.attack = 0.002f;
            t.decay = 0.9f;
            t.length = length + 0.9f;
            t.release = 0.12f;
            break;
    }
    return t;
}

// Beats become seconds here: at 120 bpm a beat is 0.5 s, so a note at beat 1.5 starts at 0.75 s.
// Notes may come in any order, since each is mixed in by its own start; bpm must not be zero.
void AddPart(Buffer& b, Voice v, const std::vector<NoteEvent>& notes, float bpm, float amp, float pan) {
    const float beat = 60.f / bpm;
    for (const NoteEvent& n : notes) AddTone(b, Instrument(v, n.midi, n.beat * beat, n.beats * beat, amp, pan));
}

}  // namespace Content::Synth
