// The music: one tune for the menus and one per world, each a loop of more
// than half a minute made of phrases that answer each other (a theme, its
// variation, a contrasting middle and a return), so a long level does not
// hear one bar over and over. The tunes are written as chord plans and
// melodic motifs; a small composer below lays them out bar by bar.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "content/sounds/GameSounds.h"
#include "content/sounds/Synth.h"

namespace Content::Recipes {
using namespace Content::Synth;
namespace N = Content::SoundNames;

namespace {
constexpr float kMusicPeak = 0.3f;

// Scale degrees (0 = the key's root) to semitones; degrees past the octave
// wrap round, negative ones go below.
int Semitone(const std::array<int, 7>& scale, int degree) {
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int d = degree - octave * 7;
    return octave * 12 + scale[d];
}
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kLydian = {0, 2, 4, 6, 7, 9, 11};

// One melodic note of a motif: a scale degree over the chord's root, where in
// the bar it starts and how long it lasts, in beats.
struct MotifNote {
    int degree;
    float beat;
    float beats;
};

// A phrase: a chord per bar (the chord's root as a scale degree) and the
// melody over it, one motif per bar.
struct Phrase {
    std::vector<int> chords;
    std::vector<std::vector<MotifNote>> melody;
};

// How a tune sounds: tempo, key, metre and its instruments.
struct Arrangement {
    float bpm;
    int beatsPerBar;
    int root;  // the key's root as a note number, in the bass octave
    std::array<int, 7> scale;
    Voice lead;
    float leadAmp;
    Voice accompaniment;
    float accompanimentAmp;
    // 0: chords held through the bar; 1: broken chords in eighths; 2: on
    // the off-beats.
    int pattern;
    Voice colour;  // a second melodic voice for the answering phrases
    float colourAmp;
};

// Lays out the phrases in order; `answered` phrases get the colour voice an
// octave up doubling the lead, so repeats of a theme sound new.
void Compose(Buffer& b, const Arrangement& a, const std::vector<Phrase>& phrases, const std::vector<int>& order,
             const std::vector<bool>& answered) {
    std::vector<NoteEvent> lead, colour, bass, chordsL, chordsR, broken;
    float bar0 = 0.f;
    const float bpb = static_cast<float>(a.beatsPerBar);
    for (size_t k = 0; k < order.size(); ++k) {
        const Phrase& p = phrases[static_cast<size_t>(order[k])];
        for (size_t bar = 0; bar < p.chords.size(); ++bar) {
            const float at = bar0 + static_cast<float>(bar) * bpb;
            const int c = p.chords[bar];
            const int rootNote = a.root + Semitone(a.scale, c);
            // The bass: root on the one, fifth half-way through the bar.
            bass.push_back({rootNote, at, bpb * 0.5f});
            bass.push_back({a.root + Semitone(a.scale, c + 4) - (Semitone(a.scale, c + 4) >= 12 ? 12 : 0),
                            at + bpb * 0.5f, bpb * 0.5f});
            const int third = a.root + 12 + Semitone(a.scale, c + 2);
            const int fifth = a.root + 12 + Semitone(a.scale, c + 4);
            const int top = a.root + 12 + Semitone(a.scale, c + 7);
            if (a.pattern == 0) {
                chordsL.push_back({rootNote + 12, at, bpb});
                chordsL.push_back({fifth, at, bpb});
                chordsR.push_back({third, at, bpb});
            } else if (a.pattern == 1) {
                const int arp[4] = {rootNote + 12, fifth, top, third + 12};
                for (int e = 0; e < a.beatsPerBar * 2; ++e)
                    broken.push_back({arp[e % 4], at + 0.5f * static_cast<float>(e), 0.5f});
                chordsR.push_back({third, at, bpb});
            } else {
                for (int beat = 1; beat < a.beatsPerBar; ++beat)
                    for (int m : {third, fifth, top}) broken.push_back({m, at + static_cast<float>(beat), 0.5f});
                chordsL.push_back({rootNote + 12, at, bpb});
            }
            if (bar < p.melody.size())
                for (const MotifNote& n : p.melody[bar]) {
                    const int m = a.root + 24 + Semitone(a.scale, n.degree);
                    lead.push_back({m, at + n.beat, n.beats});
                    if (answered[k]) colour.push_back({m + 12, at + n.beat, n.beats});
                }
        }
        bar0 += static_cast<float>(p.chords.size()) * bpb;
    }
    AddPart(b, Voice::Bass, bass, a.bpm, 0.3f);
    AddPart(b, Voice::Pad, chordsL, a.bpm, 0.08f, -0.4f);
    AddPart(b, Voice::Pad, chordsR, a.bpm, 0.08f, 0.4f);
    if (!broken.empty()) AddPart(b, a.accompaniment, broken, a.bpm, a.accompanimentAmp, -0.25f);
    AddPart(b, a.lead, lead, a.bpm, a.leadAmp, 0.15f);
    if (!colour.empty()) AddPart(b, a.colour, colour, a.bpm, a.colourAmp, -0.3f);
}

float Beats(const std::vector<Phrase>& phrases, const std::vector<int>& order, int beatsPerBar) {
    float bars = 0.f;
    for (int i : order) bars += static_cast<float>(phrases[static_cast<size_t>(i)].chords.size());
    return bars * static_cast<float>(beatsPerBar);
}

Engine::AudioClipPtr Render(const Arrangement& a, const std::vector<Phrase>& phrases, const std::vector<int>& order,
                            const std::vector<bool>& answered, std::string_view name) {
    // Half a minute and more of stereo: made a second at a time as it plays.
    return StreamLoop(
        Beats(phrases, order, a.beatsPerBar) * 60.f / a.bpm, 2,
        [a, phrases, order, answered](Buffer& b) { Compose(b, a, phrases, order, answered); }, kMusicPeak, name);
}

using M = std::vector<MotifNote>;
}  // namespace

// The title: F major at 80, a music box over held chords, gentle and open.
Engine::AudioClipPtr TitleTheme() {
    const Arrangement a{80.f, 4, 41, kMajor, Voice::MusicBox, 0.3f, Voice::Pluck, 0.05f, 1, Voice::Bell, 0.05f};
    const std::vector<Phrase> p = {
        {{0, 3, 4, 0},
         {M{{4, 0, 1}, {2, 1, 1}, {4, 2, 1.5f}, {5, 3.5f, 0.5f}}, M{{5, 0, 1}, {3, 1, 1}, {1, 2, 2}},
          M{{4, 0, 1}, {6, 1, 0.5f}, {7, 1.5f, 0.5f}, {8, 2, 2}}, M{{7, 0, 1}, {4, 1, 1}, {2, 2, 2}}}},
        {{5, 3, 1, 4},
         {M{{9, 0, 1.5f}, {7, 1.5f, 0.5f}, {5, 2, 2}}, M{{8, 0, 1}, {7, 1, 1}, {5, 2, 2}},
          M{{6, 0, 1}, {5, 1, 1}, {3, 2, 1}, {1, 3, 1}}, M{{2, 0, 2}, {4, 2, 2}}}},
        {{0, 3, 4, 0},
         {M{{4, 0, 1}, {2, 1, 1}, {4, 2, 1.5f}, {5, 3.5f, 0.5f}}, M{{5, 0, 1}, {7, 1, 1}, {8, 2, 2}},
          M{{9, 0, 1}, {8, 1, 0.5f}, {7, 1.5f, 0.5f}, {6, 2, 2}}, M{{7, 0, 4}}}},
        {{3, 4, 5, 4},
         {M{{5, 0, 2}, {3, 2, 2}}, M{{4, 0, 2}, {1, 2, 2}}, M{{2, 0, 1}, {4, 1, 1}, {7, 2, 2}},
          M{{6, 0, 2}, {4, 2, 2}}}},
    };
    return Render(a, p, {0, 1, 2, 3}, {false, false, true, false}, N::TitleTheme);
}

// The first world, wax and walking back: a lullaby in D major at 84, a music
// box with broken chords, like a candle's steady flame.
Engine::AudioClipPtr EmberLullaby() {
    const Arrangement a{84.f, 4, 38, kMajor, Voice::MusicBox, 0.3f, Voice::Pluck, 0.05f, 1, Voice::Flute, 0.08f};
    const std::vector<Phrase> p = {
        {{0, 4, 5, 3},
         {M{{2, 0, 1}, {4, 1, 1}, {7, 2, 2}}, M{{6, 0, 1}, {4, 1, 1}, {1, 2, 2}}, M{{0, 0, 1}, {2, 1, 1}, {5, 2, 2}},
          M{{3, 0, 1}, {2, 1, 1}, {1, 2, 2}}}},
        {{0, 4, 5, 4},
         {M{{2, 0, 1}, {4, 1, 1}, {7, 2, 1}, {9, 3, 1}}, M{{8, 0, 1.5f}, {6, 1.5f, 0.5f}, {4, 2, 2}},
          M{{5, 0, 1}, {7, 1, 1}, {9, 2, 2}}, M{{8, 0, 2}, {7, 2, 2}}}},
        {{3, 0, 1, 4},
         {M{{5, 0, 1.5f}, {6, 1.5f, 0.5f}, {7, 2, 2}}, M{{4, 0, 2}, {2, 2, 2}}, M{{3, 0, 1}, {4, 1, 1}, {5, 2, 2}},
          M{{4, 0, 3}, {6, 3, 1}}}},
        {{0, 4, 3, 0},
         {M{{7, 0, 1}, {6, 1, 1}, {4, 2, 2}}, M{{4, 0, 1}, {6, 1, 1}, {8, 2, 2}}, M{{7, 0, 1}, {5, 1, 1}, {3, 2, 2}},
          M{{2, 0, 2}, {0, 2, 2}}}},
    };
    return Render(a, p, {0, 1, 2, 3}, {false, true, false, true}, N::EmberLullaby);
}

// The second world, keys and doors: A minor at 88, a breathy flute over
// held chords and bells, a little secretive.
Engine::AudioClipPtr MoonlitWax() {
    const Arrangement a{88.f, 4, 45, kMinor, Voice::Flute, 0.22f, Voice::Bell, 0.04f, 2, Voice::MusicBox, 0.08f};
    const std::vector<Phrase> p = {
        {{0, 5, 3, 4},
         {M{{4, 0, 2}, {2, 2, 1}, {1, 3, 1}}, M{{0, 0, 3}, {-1, 3, 1}}, M{{0, 0, 1}, {2, 1, 1}, {3, 2, 2}},
          M{{4, 0, 3}, {1, 3, 1}}}},
        {{0, 5, 3, 6},
         {M{{4, 0, 2}, {2, 2, 1}, {1, 3, 1}}, M{{0, 0, 2}, {5, 2, 2}}, M{{7, 0, 1}, {5, 1, 1}, {3, 2, 2}},
          M{{6, 0, 3}, {4, 3, 1}}}},
        {{2, 6, 5, 4},
         {M{{7, 0, 1.5f}, {9, 1.5f, 0.5f}, {7, 2, 2}}, M{{6, 0, 1}, {4, 1, 1}, {6, 2, 2}},
          M{{5, 0, 1}, {4, 1, 1}, {2, 2, 2}}, M{{1, 0, 2}, {4, 2, 2}}}},
        {{0, 3, 4, 0},
         {M{{2, 0, 1}, {4, 1, 1}, {7, 2, 2}}, M{{5, 0, 2}, {3, 2, 2}}, M{{4, 0, 1}, {3, 1, 1}, {1, 2, 2}},
          M{{0, 0, 4}}}},
    };
    return Render(a, p, {0, 1, 2, 3}, {false, true, false, false}, N::MoonlitWax);
}

// The third world, ice: E lydian at 96, bells ringing over broken chords,
// bright and gliding.
Engine::AudioClipPtr FrostChimes() {
    const Arrangement a{96.f, 4, 40, kLydian, Voice::Bell, 0.16f, Voice::MusicBox, 0.05f, 1, Voice::Flute, 0.1f};
    const std::vector<Phrase> p = {
        {{0, 1, 0, 4},
         {M{{7, 0, 1}, {8, 1, 1}, {9, 2, 2}}, M{{10, 0, 1}, {9, 1, 1}, {8, 2, 2}}, M{{7, 0, 2}, {4, 2, 2}},
          M{{6, 0, 1}, {5, 1, 1}, {4, 2, 2}}}},
        {{0, 1, 5, 4},
         {M{{7, 0, 1}, {8, 1, 1}, {9, 2, 1}, {11, 3, 1}}, M{{10, 0, 2}, {8, 2, 2}}, M{{9, 0, 1}, {7, 1, 1}, {5, 2, 2}},
          M{{4, 0, 3}, {6, 3, 1}}}},
        {{3, 5, 1, 4},
         {M{{5, 0, 1}, {7, 1, 1}, {10, 2, 2}}, M{{9, 0, 1}, {7, 1, 1}, {5, 2, 2}}, M{{8, 0, 1}, {6, 1, 1}, {4, 2, 2}},
          M{{6, 0, 2}, {8, 2, 2}}}},
        {{0, 1, 4, 0},
         {M{{9, 0, 1}, {8, 1, 1}, {7, 2, 2}}, M{{8, 0, 1}, {9, 1, 1}, {10, 2, 2}}, M{{11, 0, 1}, {9, 1, 1}, {8, 2, 2}},
          M{{7, 0, 4}}}},
    };
    return Render(a, p, {0, 1, 2, 3}, {false, true, false, true}, N::FrostChimes);
}

// The fourth world, teleporter pads: G dorian at 104, plucked chords on the
// off-beats and a music box, a little playful, as if things jump about.
Engine::AudioClipPtr PadDance() {
    const Arrangement a{104.f, 4, 43, kDorian, Voice::MusicBox, 0.28f, Voice::Pluck, 0.05f, 2, Voice::Bell, 0.06f};
    const std::vector<Phrase> p = {
        {{0, 3, 0, 3},
         {M{{4, 0, 0.5f}, {7, 0.5f, 0.5f}, {4, 1, 1}, {2, 2, 2}}, M{{3, 0, 1}, {5, 1, 1}, {6, 2, 2}},
          M{{4, 0, 0.5f}, {7, 0.5f, 0.5f}, {9, 1, 1}, {7, 2, 2}}, M{{8, 0, 1}, {6, 1, 1}, {5, 2, 2}}}},
        {{6, 3, 4, 0},
         {M{{6, 0, 1}, {8, 1, 1}, {10, 2, 2}}, M{{9, 0, 1}, {7, 1, 1}, {5, 2, 2}}, M{{4, 0, 1}, {6, 1, 1}, {8, 2, 2}},
          M{{7, 0, 2}, {4, 2, 2}}}},
        {{0, 3, 0, 3},
         {M{{4, 0, 0.5f}, {7, 0.5f, 0.5f}, {4, 1, 1}, {2, 2, 2}}, M{{3, 0, 1}, {5, 1, 1}, {6, 2, 2}},
          M{{7, 0, 0.5f}, {9, 0.5f, 0.5f}, {11, 1, 1}, {9, 2, 2}}, M{{10, 0, 1}, {8, 1, 1}, {6, 2, 2}}}},
        {{2, 5, 1, 4},
         {M{{4, 0, 2}, {6, 2, 2}}, M{{7, 0, 2}, {5, 2, 2}}, M{{3, 0, 1}, {5, 1, 1}, {8, 2, 2}},
          M{{7, 0, 1}, {6, 1, 1}, {4, 2, 2}}}},
    };
    return Render(a, p, {0, 1, 2, 3}, {false, false, true, false}, N::PadDance);
}

// The last world, everything together: D major in three at 144, a waltz
// with a music box and a flute answering it, the grandest of the tunes.
Engine::AudioClipPtr HearthWaltz() {
    const Arrangement a{144.f, 3, 38, kMajor, Voice::MusicBox, 0.28f, Voice::Pluck, 0.06f, 2, Voice::Flute, 0.09f};
    const std::vector<Phrase> p = {
        {{0, 5, 1, 4, 0, 5, 1, 4},
         {M{{7, 0, 2}, {9, 2, 1}}, M{{7, 0, 1}, {5, 1, 1}, {2, 2, 1}}, M{{3, 0, 3}}, M{{4, 0, 2}, {6, 2, 1}},
          M{{7, 0, 2}, {9, 2, 1}}, M{{11, 0, 1}, {9, 1, 1}, {7, 2, 1}}, M{{8, 0, 3}}, M{{6, 0, 3}}}},
        {{3, 0, 4, 0, 3, 0, 1, 4},
         {M{{5, 0, 1}, {7, 1, 1}, {10, 2, 1}}, M{{9, 0, 2}, {7, 2, 1}}, M{{8, 0, 1}, {6, 1, 1}, {4, 2, 1}},
          M{{7, 0, 3}}, M{{5, 0, 1}, {7, 1, 1}, {10, 2, 1}}, M{{9, 0, 2}, {11, 2, 1}}, M{{10, 0, 2}, {8, 2, 1}},
          M{{6, 0, 3}}}},
        // The theme again, climbing higher before it comes home.
        {{0, 5, 1, 4, 0, 3, 4, 0},
         {M{{7, 0, 2}, {9, 2, 1}}, M{{7, 0, 1}, {9, 1, 1}, {11, 2, 1}}, M{{12, 0, 3}}, M{{11, 0, 2}, {9, 2, 1}},
          M{{7, 0, 2}, {4, 2, 1}}, M{{5, 0, 1}, {7, 1, 1}, {8, 2, 1}}, M{{6, 0, 3}}, M{{7, 0, 3}}}},
        // A quieter answer over the subdominant, leading home.
        {{3, 4, 5, 2, 3, 1, 4, 4},
         {M{{3, 0, 3}}, M{{4, 0, 2}, {6, 2, 1}}, M{{5, 0, 3}}, M{{4, 0, 2}, {2, 2, 1}}, M{{3, 0, 1}, {5, 1, 1}, {8, 2, 1}},
          M{{6, 0, 3}}, M{{4, 0, 2}, {6, 2, 1}}, M{{4, 0, 3}}}},
    };
    return Render(a, p, {0, 1, 2, 3}, {false, false, true, false}, N::HearthWaltz);
}

}  // namespace Content::Recipes
