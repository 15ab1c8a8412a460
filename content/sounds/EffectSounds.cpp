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
    AddTone(b, {.freq = 150.f * pitch,
                .glideTo = 85.f * pitch,
                .start = at,
                .length = 0.09f,
                .amp = 0.8f,
                .attack = 0.004f,
                .decay = 0.035f,
                .release = 0.03f,
                .partials = {{1.f, 1.f, 1.f}, {2.f, 0.25f, 0.5f}}});
    AddNoise(b, {.start = at,
                 .length = 0.06f,
                 .amp = 0.9f,
                 .attack = 0.002f,
                 .decay = 0.02f,
                 .from = 1400.f * pitch,
                 .to = 700.f * pitch,
                 .q = 0.8f,
                 .seed = seed});
}
}  // namespace

Engine::AudioClipPtr WaxStep() {
    Buffer b(0.18f, 1);
    AddFootfall(b, 0.f, 1.f, 11);
    return Finish(b, kStepPeak, N::WaxStep);
}

// The step played backwards, so it swells instead of falling, with a small
// rising note: the move is being taken back.
Engine::AudioClipPtr WaxStepReverse() {
    Buffer b(0.2f, 1);
    AddFootfall(b, 0.02f, 1.1f, 23);
    b.Reverse();
    AddTone(b, {.freq = Note(67),
                .glideTo = Note(74),
                .start = 0.1f,
                .length = 0.06f,
                .amp = 0.25f,
                .attack = 0.01f,
                .decay = 0.05f,
                .release = 0.03f,
                .partials = {{1.f, 1.f, 1.f}, {2.f, 0.2f, 0.5f}}});
    return Finish(b, kStepPeak, N::WaxStepReverse);
}

// Lub-dub at about 67 beats a minute; one beat is the whole loop. Under the
// low thump a soft knock an octave and more above it, and a breath of
// filtered noise on each beat, carry the beat on small speakers that cannot
// play the thump itself.
Engine::AudioClipPtr LowPartsHeartbeat() {
    Buffer b(0.9f, 1, true);
    for (auto [at, freq, amp] : {std::tuple{0.f, 62.f, 1.f}, std::tuple{0.26f, 74.f, 0.7f}}) {
        AddTone(b, {.freq = freq,
                    .glideTo = freq * 0.7f,
                    .start = at,
                    .length = 0.14f,
                    .amp = amp,
                    .attack = 0.008f,
                    .decay = 0.06f,
                    .release = 0.06f,
                    .partials = {{1.f, 1.f, 1.f}, {2.f, 0.3f, 0.6f}, {3.f, 0.1f, 0.4f}}});
        AddTone(b, {.freq = freq * 4.f,
                    .glideTo = freq * 3.f,
                    .start = at,
                    .length = 0.07f,
                    .amp = amp * 0.8f,
                    .attack = 0.004f,
                    .decay = 0.03f,
                    .release = 0.04f,
                    .partials = {{1.f, 1.f, 1.f}, {1.5f, 0.4f, 0.6f}, {2.f, 0.25f, 0.5f}}});
        AddNoise(b, {.start = at,
                     .length = 0.05f,
                     .amp = amp * 0.6f,
                     .attack = 0.002f,
                     .decay = 0.02f,
                     .from = 900.f,
                     .to = 500.f,
                     .q = 0.9f,
                     .seed = at > 0.f ? 41u : 37u});
    }
    return Finish(b, kFxPeak * 0.9f, N::LowPartsHeartbeat);
}

// Wax softening: a cluster of soft partials sliding down and trembling.
Engine::AudioClipPtr MeltShimmer() {
    Buffer b(0.8f, 1);
    int notes[] = {79, 83, 86};
    for (int i = 0; i < 3; ++i) {
        const float freq = Note(notes[i]);
        AddTone(b, {.freq = freq,
                    .glideTo = freq * 0.72f,
                    .start = 0.03f * i,
                    .length = 0.55f,
                    .amp = 0.5f,
                    .attack = 0.03f,
                    .decay = 0.3f,
                    .release = 0.15f,
                    .tremoloHz = 11.f,
                    .tremoloDepth = 0.4f,
                    .partials = {{1.f, 1.f, 1.f}, {2.f, 0.15f, 0.5f}}});
    }
    return Finish(b, kFxPeak * 0.8f, N::MeltShimmer);
}

// A part coming back: quick bell notes climbing.
Engine::AudioClipPtr RestoreShimmer() {
    Buffer b(0.9f, 1);
    int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) AddTone(b, Instrument(Voice::MusicBox, notes[i], 0.06f * i, 0.05f, 0.5f));
    AddTone(b, {.freq = Note(84),
                .start = 0.f,
                .length = 0.5f,
                .amp = 0.15f,
                .attack = 0.2f,
                .release = 0.2f,
                .vibratoHz = 6.f,
                .vibratoDepth = 0.004f,
                .partials = {}});
    return Finish(b, kFxPeak * 0.8f, N::RestoreShimmer);
}

Engine::AudioClipPtr WaxPickup() {
    Buffer b(0.7f, 1);
    AddTone(b, Instrument(Voice::Bell, 84, 0.f, 0.05f, 0.5f));
    AddTone(b, Instrument(Voice::Bell, 91, 0.08f, 0.05f, 0.45f));
    return Finish(b, kFxPeak, N::WaxPickup);
}

// A heavy wooden door: a creak that rises, then the thud of it settling.
Engine::AudioClipPtr DoorOpen() {
    Buffer b(1.1f, 1);
    AddTone(b,
            {.freq = 92.f,
             .glideTo = 128.f,
             .start = 0.f,
             .length = 0.7f,
             .amp = 0.5f,
             .attack = 0.08f,
             .release = 0.12f,
             .vibratoHz = 23.f,
             .vibratoDepth = 0.03f,
             .tremoloHz = 17.f,
             .tremoloDepth = 0.5f,
             .partials = {{1.f, 1.f, 1.f}, {2.f, 0.5f, 1.f}, {3.f, 0.33f, 1.f}, {4.f, 0.2f, 1.f}, {5.f, 0.12f, 1.f}}});
    AddTone(b, {.freq = 70.f,
                .glideTo = 50.f,
                .start = 0.78f,
                .length = 0.16f,
                .amp = 0.9f,
                .attack = 0.004f,
                .decay = 0.07f,
                .release = 0.1f,
                .partials = {{1.f, 1.f, 1.f}, {2.f, 0.3f, 0.5f}}});
    AddNoise(b, {.start = 0.78f, .length = 0.12f, .amp = 0.5f, .decay = 0.04f, .from = 900.f, .to = 400.f, .seed = 5});
    return Finish(b, kFxPeak, N::DoorOpen);
}

// A warm rising sweep with a shimmer on top.
Engine::AudioClipPtr Teleport() {
    Buffer b(0.9f, 1);
    AddTone(b, {.freq = 260.f,
                .glideTo = 1040.f,
                .length = 0.6f,
                .amp = 0.6f,
                .attack = 0.05f,
                .release = 0.25f,
                .vibratoHz = 14.f,
                .vibratoDepth = 0.02f,
                .partials = {{1.f, 1.f, 1.f}, {1.5f, 0.35f, 1.f}, {2.f, 0.2f, 1.f}}});
    AddNoise(b, {.length = 0.6f,
                 .amp = 0.25f,
                 .attack = 0.2f,
                 .decay = 0.f,
                 .release = 0.2f,
                 .from = 600.f,
                 .to = 4000.f,
                 .q = 2.f,
                 .seed = 77});
    return Finish(b, kFxPeak, N::Teleport);
}

// A swish over ice, with a thin glassy ring.
Engine::AudioClipPtr IceSlide() {
    Buffer b(0.6f, 1);
    AddNoise(b, {.length = 0.4f,
                 .amp = 0.8f,
                 .attack = 0.08f,
                 .decay = 0.f,
                 .release = 0.15f,
                 .from = 5000.f,
                 .to = 1800.f,
                 .q = 1.5f,
                 .seed = 31});
    AddTone(b, Instrument(Voice::Bell, 100, 0.05f, 0.02f, 0.12f));
    return Finish(b, kFxPeak * 0.8f, N::IceSlide);
}

// A step that meets a wall: a soft, low, muffled knock, quieter than a
// footfall, with no ring to it.
Engine::AudioClipPtr WallBump() {
    Buffer b(0.16f, 1);
    AddTone(b, {.freq = 110.f,
                .glideTo = 70.f,
                .start = 0.f,
                .length = 0.08f,
                .amp = 0.9f,
                .attack = 0.003f,
                .decay = 0.03f,
                .release = 0.04f,
                .partials = {{1.f, 1.f, 1.f}, {2.3f, 0.2f, 0.4f}}});
    AddNoise(b, {.start = 0.f,
                 .length = 0.04f,
                 .amp = 0.5f,
                 .attack = 0.002f,
                 .decay = 0.015f,
                 .from = 900.f,
                 .to = 500.f,
                 .q = 0.7f,
                 .seed = 47});
    return Finish(b, kStepPeak * 0.7f, N::WallBump);
}

// Sparks rising in a quick arpeggio.
Engine::AudioClipPtr WinSparkle() {
    Buffer b(1.4f, 1);
    int notes[] = {84, 88, 91, 96, 91, 96, 100};
    for (int i = 0; i < 7; ++i) AddTone(b, Instrument(Voice::Bell, notes[i], 0.07f * i, 0.03f, 0.4f - 0.03f * i));
    return Finish(b, kFxPeak, N::WinSparkle);
}

// One warm chord struck and left to ring.
Engine::AudioClipPtr WinChime() {
    Buffer b(1.8f, 1);
    for (int m : {60, 64, 67, 72}) AddTone(b, Instrument(Voice::MusicBox, m, 0.f, 0.6f, 0.4f));
    AddTone(b, {.freq = Note(48),
                .length = 1.0f,
                .amp = 0.3f,
                .attack = 0.1f,
                .release = 0.6f,
                .partials = {{1.f, 1.f, 1.f}, {2.f, 0.2f, 1.f}}});
    return Finish(b, kFxPeak, N::WinChime);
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
    AddTone(b, {.freq = Note(38),
                .length = 1.5f,
                .amp = 0.35f,
                .attack = 0.3f,
                .release = 0.5f,
                .partials = {{1.f, 1.f, 1.f}, {2.f, 0.3f, 1.f}, {3.f, 0.1f, 1.f}}});
    return Finish(b, kFxPeak, N::GameOver);
}

Engine::AudioClipPtr StarChime() {
    Buffer b(1.1f, 1);
    AddTone(b, Instrument(Voice::Bell, 88, 0.f, 0.05f, 0.5f));
    AddTone(b, Instrument(Voice::MusicBox, 76, 0.f, 0.05f, 0.25f));
    return Finish(b, kFxPeak, N::StarChime);
}

Engine::AudioClipPtr UiClick() {
    Buffer b(0.06f, 1);
    AddTone(b, {.freq = 1800.f,
                .glideTo = 1300.f,
                .length = 0.03f,
                .amp = 0.8f,
                .attack = 0.001f,
                .decay = 0.01f,
                .release = 0.02f,
                .partials = {{1.f, 1.f, 1.f}, {2.f, 0.15f, 0.5f}}});
    return Finish(b, kUiPeak, N::UiClick);
}

Engine::AudioClipPtr UiResume() {
    Buffer b(0.6f, 1);
    AddTone(b, Instrument(Voice::MusicBox, 79, 0.f, 0.05f, 0.4f));
    AddTone(b, Instrument(Voice::MusicBox, 86, 0.09f, 0.05f, 0.4f));
    return Finish(b, kUiPeak, N::UiResume);
}

}  // namespace Content::Recipes
