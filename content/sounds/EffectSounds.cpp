// The effects and interface sounds: soft, warm and short, like wax and
// candlelight rather than metal.
#include "content/sounds/GameSounds.h"
#include "content/sounds/Synth.h"

namespace Content::Recipes {
using namespace Content::Synth;
namespace N = Content::SoundNames;

namespace {
constexpr float kStepPeak = 0.35f;
constexpr float kFxPeak = 0.45f;
constexpr float kUiPeak = 0.3f;

// A soft footfall: a low rounded thump and a breath of muffled noise.
void AddFootfall(Buffer& b, float at, float pitch, uint32_t seed) {
    Tone thump;
    thump.freq = 150.f * pitch;
    thump.glideTo = 85.f * pitch;
    thump.start = at;
    thump.length = 0.09f;
    thump.amp = 0.8f;
    thump.attack = 0.004f;
    thump.decay = 0.035f;
    thump.release = 0.03f;
    thump.partials = {{1.f, 1.f, 1.f}, {2.f, 0.25f, 0.5f}};
    AddTone(b, thump);
    Noise n;
    n.start = at;
    n.length = 0.06f;
    n.amp = 0.9f;
    n.attack = 0.002f;
    n.decay = 0.02f;
    n.from = 1400.f * pitch;
    n.to = 700.f * pitch;
    n.q = 0.8f;
    n.seed = seed;
    AddNoise(b, n);
}
}  // namespace

Engine::AudioClipPtr WaxStep() {
    Buffer b(0.18f, 1);
    AddFootfall(b, 0.f, 1.f, 11);
    b.Normalize(kStepPeak);
    return b.ToClip(std::string(N::WaxStep));
}

// The step played backwards, so it swells instead of falling, with a small
// rising note: the move is being taken back.
Engine::AudioClipPtr WaxStepReverse() {
    Buffer b(0.2f, 1);
    AddFootfall(b, 0.02f, 1.1f, 23);
    b.Reverse();
    Tone up;
    up.freq = Note(67);
    up.glideTo = Note(74);
    up.start = 0.1f;
    up.length = 0.06f;
    up.amp = 0.25f;
    up.attack = 0.01f;
    up.decay = 0.05f;
    up.release = 0.03f;
    up.partials = {{1.f, 1.f, 1.f}, {2.f, 0.2f, 0.5f}};
    AddTone(b, up);
    b.Normalize(kStepPeak);
    return b.ToClip(std::string(N::WaxStepReverse));
}

// Lub-dub at about 67 beats a minute; one beat is the whole loop.
Engine::AudioClipPtr LowPartsHeartbeat() {
    Buffer b(0.9f, 1, true);
    for (auto [at, freq, amp] : {std::tuple{0.f, 62.f, 1.f}, std::tuple{0.26f, 74.f, 0.7f}}) {
        Tone beat;
        beat.freq = freq;
        beat.glideTo = freq * 0.7f;
        beat.start = at;
        beat.length = 0.14f;
        beat.amp = amp;
        beat.attack = 0.008f;
        beat.decay = 0.06f;
        beat.release = 0.06f;
        beat.partials = {{1.f, 1.f, 1.f}, {2.f, 0.3f, 0.6f}, {3.f, 0.1f, 0.4f}};
        AddTone(b, beat);
    }
    b.Normalize(kFxPeak * 0.9f);
    return b.ToClip(std::string(N::LowPartsHeartbeat));
}

// Wax softening: a cluster of soft partials sliding down and trembling.
Engine::AudioClipPtr MeltShimmer() {
    Buffer b(0.8f, 1);
    int notes[] = {79, 83, 86};
    for (int i = 0; i < 3; ++i) {
        Tone t;
        t.freq = Note(notes[i]);
        t.glideTo = t.freq * 0.72f;
        t.start = 0.03f * i;
        t.length = 0.55f;
        t.amp = 0.5f;
        t.attack = 0.03f;
        t.decay = 0.3f;
        t.release = 0.15f;
        t.tremoloHz = 11.f;
        t.tremoloDepth = 0.4f;
        t.partials = {{1.f, 1.f, 1.f}, {2.f, 0.15f, 0.5f}};
        AddTone(b, t);
    }
    b.Normalize(kFxPeak * 0.8f);
    return b.ToClip(std::string(N::MeltShimmer));
}

// A part coming back: quick bell notes climbing.
Engine::AudioClipPtr RestoreShimmer() {
    Buffer b(0.9f, 1);
    int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) AddTone(b, Instrument(Voice::MusicBox, notes[i], 0.06f * i, 0.05f, 0.5f));
    Tone glow;
    glow.freq = Note(84);
    glow.start = 0.f;
    glow.length = 0.5f;
    glow.amp = 0.15f;
    glow.attack = 0.2f;
    glow.release = 0.2f;
    glow.vibratoHz = 6.f;
    glow.vibratoDepth = 0.004f;
    AddTone(b, glow);
    b.Normalize(kFxPeak * 0.8f);
    return b.ToClip(std::string(N::RestoreShimmer));
}

Engine::AudioClipPtr WaxPickup() {
    Buffer b(0.7f, 1);
    AddTone(b, Instrument(Voice::Bell, 84, 0.f, 0.05f, 0.5f));
    AddTone(b, Instrument(Voice::Bell, 91, 0.08f, 0.05f, 0.45f));
    b.Normalize(kFxPeak);
    return b.ToClip(std::string(N::WaxPickup));
}

// A heavy wooden door: a creak that rises, then the thud of it settling.
Engine::AudioClipPtr DoorOpen() {
    Buffer b(1.1f, 1);
    Tone creak;
    creak.freq = 92.f;
    creak.glideTo = 128.f;
    creak.start = 0.f;
    creak.length = 0.7f;
    creak.amp = 0.5f;
    creak.attack = 0.08f;
    creak.release = 0.12f;
    creak.vibratoHz = 23.f;
    creak.vibratoDepth = 0.03f;
    creak.tremoloHz = 17.f;
    creak.tremoloDepth = 0.5f;
    creak.partials = {{1.f, 1.f, 1.f}, {2.f, 0.5f, 1.f}, {3.f, 0.33f, 1.f}, {4.f, 0.2f, 1.f}, {5.f, 0.12f, 1.f}};
    AddTone(b, creak);
    Tone thud;
    thud.freq = 70.f;
    thud.glideTo = 50.f;
    thud.start = 0.78f;
    thud.length = 0.16f;
    thud.amp = 0.9f;
    thud.attack = 0.004f;
    thud.decay = 0.07f;
    thud.release = 0.1f;
    thud.partials = {{1.f, 1.f, 1.f}, {2.f, 0.3f, 0.5f}};
    AddTone(b, thud);
    Noise dust;
    dust.start = 0.78f;
    dust.length = 0.12f;
    dust.amp = 0.5f;
    dust.decay = 0.04f;
    dust.from = 900.f;
    dust.to = 400.f;
    dust.seed = 5;
    AddNoise(b, dust);
    b.Normalize(kFxPeak);
    return b.ToClip(std::string(N::DoorOpen));
}

// A warm rising sweep with a shimmer on top.
Engine::AudioClipPtr Teleport() {
    Buffer b(0.9f, 1);
    Tone sweep;
    sweep.freq = 260.f;
    sweep.glideTo = 1040.f;
    sweep.length = 0.6f;
    sweep.amp = 0.6f;
    sweep.attack = 0.05f;
    sweep.release = 0.25f;
    sweep.vibratoHz = 14.f;
    sweep.vibratoDepth = 0.02f;
    sweep.partials = {{1.f, 1.f, 1.f}, {1.5f, 0.35f, 1.f}, {2.f, 0.2f, 1.f}};
    AddTone(b, sweep);
    Noise air;
    air.length = 0.6f;
    air.amp = 0.25f;
    air.attack = 0.2f;
    air.decay = 0.f;
    air.release = 0.2f;
    air.from = 600.f;
    air.to = 4000.f;
    air.q = 2.f;
    air.seed = 77;
    AddNoise(b, air);
    b.Normalize(kFxPeak);
    return b.ToClip(std::string(N::Teleport));
}

// A swish over ice, with a thin glassy ring.
Engine::AudioClipPtr IceSlide() {
    Buffer b(0.6f, 1);
    Noise swish;
    swish.length = 0.4f;
    swish.amp = 0.8f;
    swish.attack = 0.08f;
    swish.decay = 0.f;
    swish.release = 0.15f;
    swish.from = 5000.f;
    swish.to = 1800.f;
    swish.q = 1.5f;
    swish.seed = 31;
    AddNoise(b, swish);
    AddTone(b, Instrument(Voice::Bell, 100, 0.05f, 0.02f, 0.12f));
    b.Normalize(kFxPeak * 0.8f);
    return b.ToClip(std::string(N::IceSlide));
}

// Sparks rising in a quick arpeggio.
Engine::AudioClipPtr WinSparkle() {
    Buffer b(1.4f, 1);
    int notes[] = {84, 88, 91, 96, 91, 96, 100};
    for (int i = 0; i < 7; ++i) AddTone(b, Instrument(Voice::Bell, notes[i], 0.07f * i, 0.03f, 0.4f - 0.03f * i));
    b.Normalize(kFxPeak);
    return b.ToClip(std::string(N::WinSparkle));
}

// One warm chord struck and left to ring.
Engine::AudioClipPtr WinChime() {
    Buffer b(1.8f, 1);
    for (int m : {60, 64, 67, 72}) AddTone(b, Instrument(Voice::MusicBox, m, 0.f, 0.6f, 0.4f));
    Tone under;
    under.freq = Note(48);
    under.length = 1.0f;
    under.amp = 0.3f;
    under.attack = 0.1f;
    under.release = 0.6f;
    under.partials = {{1.f, 1.f, 1.f}, {2.f, 0.2f, 1.f}};
    AddTone(b, under);
    b.Normalize(kFxPeak);
    return b.ToClip(std::string(N::WinChime));
}

Engine::AudioClipPtr GameOver() {
    Buffer b(2.2f, 1);
    // Three falling notes over a low hum, slow and soft: the candle goes out.
    int notes[] = {69, 65, 62};
    for (int i = 0; i < 3; ++i) {
        Tone t = Instrument(Voice::Flute, notes[i], 0.45f * i, 0.42f + (i == 2 ? 0.6f : 0.f), 0.5f);
        t.vibratoDepth = 0.006f;
        AddTone(b, t);
    }
    Tone hum;
    hum.freq = Note(38);
    hum.length = 1.5f;
    hum.amp = 0.35f;
    hum.attack = 0.3f;
    hum.release = 0.5f;
    hum.partials = {{1.f, 1.f, 1.f}, {2.f, 0.3f, 1.f}, {3.f, 0.1f, 1.f}};
    AddTone(b, hum);
    b.Normalize(kFxPeak);
    return b.ToClip(std::string(N::GameOver));
}

Engine::AudioClipPtr StarChime() {
    Buffer b(1.1f, 1);
    AddTone(b, Instrument(Voice::Bell, 88, 0.f, 0.05f, 0.5f));
    AddTone(b, Instrument(Voice::MusicBox, 76, 0.f, 0.05f, 0.25f));
    b.Normalize(kFxPeak);
    return b.ToClip(std::string(N::StarChime));
}

Engine::AudioClipPtr UiClick() {
    Buffer b(0.06f, 1);
    Tone tick;
    tick.freq = 1800.f;
    tick.glideTo = 1300.f;
    tick.length = 0.03f;
    tick.amp = 0.8f;
    tick.attack = 0.001f;
    tick.decay = 0.01f;
    tick.release = 0.02f;
    tick.partials = {{1.f, 1.f, 1.f}, {2.f, 0.15f, 0.5f}};
    AddTone(b, tick);
    b.Normalize(kUiPeak);
    return b.ToClip(std::string(N::UiClick));
}

Engine::AudioClipPtr UiResume() {
    Buffer b(0.6f, 1);
    AddTone(b, Instrument(Voice::MusicBox, 79, 0.f, 0.05f, 0.4f));
    AddTone(b, Instrument(Voice::MusicBox, 86, 0.09f, 0.05f, 0.4f));
    b.Normalize(kUiPeak);
    return b.ToClip(std::string(N::UiResume));
}

}  // namespace Content::Recipes
