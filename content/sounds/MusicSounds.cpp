// The three level tunes and the win tune: music box, soft pads and a round
// bass. The level tunes are circular loops, so they repeat without a seam.
#include "content/sounds/GameSounds.h"
#include "content/sounds/Synth.h"

namespace Content::Recipes {
using namespace Content::Synth;
namespace N = Content::SoundNames;

namespace {
constexpr float kMusicPeak = 0.3f;

float LoopSeconds(float beats, float bpm) { return beats * 60.f / bpm; }

// A chord per bar, all tones held for the bar.
void AddChords(Buffer& b, Voice v, const std::vector<std::vector<int>>& chords, float beatsPerBar, float bpm,
               float amp) {
    std::vector<NoteEvent> notes;
    for (size_t bar = 0; bar < chords.size(); ++bar)
        for (int m : chords[bar]) notes.push_back({m, bar * beatsPerBar, beatsPerBar});
    // Spread the chord a little across the stereo field.
    std::vector<NoteEvent> left, right;
    for (size_t i = 0; i < notes.size(); ++i) (i % 2 ? right : left).push_back(notes[i]);
    AddPart(b, v, left, bpm, amp, -0.35f);
    AddPart(b, v, right, bpm, amp, 0.35f);
}
}  // namespace

// F major at an unhurried 84: music box over a warm pad, F then B flat and
// C leading home to F as the loop comes round.
Engine::AudioClipPtr EmberLullaby() {
    const float bpm = 84.f;
    Buffer b(LoopSeconds(8.f, bpm), 2, true);
    AddPart(b, Voice::Pad, {{53, 0, 4}, {60, 0, 4}, {50, 4, 2}, {58, 4, 2}, {48, 6, 2}, {55, 6, 2}}, bpm, 0.12f,
            -0.35f);
    AddPart(b, Voice::Pad, {{57, 0, 4}, {53, 4, 2}, {52, 6, 2}}, bpm, 0.12f, 0.35f);
    AddPart(b, Voice::Bass, {{41, 0, 2}, {48, 2, 2}, {34, 4, 2}, {36, 6, 2}}, bpm, 0.32f);
    AddPart(b, Voice::MusicBox,
            {{69, 0, 1}, {72, 1, 1}, {77, 2, 1.5f}, {76, 3.5f, 0.5f}, {74, 4, 1}, {70, 5, 1}, {72, 6, 2}}, bpm, 0.3f,
            0.15f);
    // Off-beat tinkles of the chord, quieter and to the other side.
    AddPart(b, Voice::MusicBox,
            {{77, 0.5f, 0.5f}, {81, 1.5f, 0.5f}, {77, 2.5f, 0.5f}, {81, 3.5f, 0.5f}, {74, 4.5f, 0.5f},
             {77, 5.5f, 0.5f}, {76, 6.5f, 0.5f}, {79, 7.5f, 0.5f}},
            bpm, 0.08f, -0.4f);
    return Finish(b, kMusicPeak, N::EmberLullaby);
}

// A minor at 88: a breathy lead over two long chords, a bell now and then.
Engine::AudioClipPtr MoonlitWax() {
    const float bpm = 88.f;
    Buffer b(LoopSeconds(8.f, bpm), 2, true);
    AddChords(b, Voice::Pad, {{57, 60, 64, 71}, {53, 57, 60, 64}}, 4.f, bpm, 0.1f);
    AddPart(b, Voice::Bass, {{45, 0, 4}, {41, 4, 4}}, bpm, 0.3f);
    AddPart(b, Voice::Flute, {{76, 0, 2}, {72, 2, 1}, {71, 3, 1}, {69, 4, 3}, {67, 7, 1}}, bpm, 0.22f, 0.15f);
    AddPart(b, Voice::Bell, {{88, 1.5f, 0.5f}, {84, 5.5f, 0.5f}}, bpm, 0.07f, -0.4f);
    return Finish(b, kMusicPeak, N::MoonlitWax);
}

// D major in three at 144: bass on one, plucked chords on two and three.
Engine::AudioClipPtr HearthWaltz() {
    const float bpm = 144.f;
    Buffer b(LoopSeconds(12.f, bpm), 2, true);
    const int roots[4] = {38, 35, 43, 45};
    const std::vector<std::vector<int>> chords = {{57, 62, 66}, {59, 62, 66}, {59, 62, 67}, {57, 61, 64}};
    std::vector<NoteEvent> bass, plucks;
    for (int bar = 0; bar < 4; ++bar) {
        bass.push_back({roots[bar], bar * 3.f, 1.f});
        for (int beat = 1; beat <= 2; ++beat)
            for (int m : chords[bar]) plucks.push_back({m, bar * 3.f + beat, 0.5f});
    }
    AddPart(b, Voice::Bass, bass, bpm, 0.34f);
    AddPart(b, Voice::Pluck, plucks, bpm, 0.07f, -0.3f);
    AddPart(b, Voice::MusicBox,
            {{78, 0, 2}, {81, 2, 1}, {78, 3, 1}, {74, 4, 1}, {71, 5, 1}, {71, 6, 2}, {74, 8, 1}, {73, 9, 3}}, bpm,
            0.28f, 0.2f);
    return Finish(b, kMusicPeak, N::HearthWaltz);
}

// A short rising phrase that lands on a held chord.
Engine::AudioClipPtr WinTune() {
    const float bpm = 120.f;
    Buffer b(2.f, 2);
    AddPart(b, Voice::MusicBox, {{72, 0, 0.5f}, {76, 0.5f, 0.5f}, {79, 1, 0.5f}, {84, 1.5f, 2}}, bpm, 0.35f, 0.1f);
    AddChords(b, Voice::Pad, {{60, 64, 67}}, 3.f, bpm, 0.12f);
    AddPart(b, Voice::Bass, {{48, 1.5f, 2}}, bpm, 0.3f);
    return Finish(b, kMusicPeak * 1.3f, N::WinTune);
}

}  // namespace Content::Recipes
