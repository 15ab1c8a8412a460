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

// F major, an unhurried 88: music box over a warm pad.
Engine::AudioClipPtr EmberLullaby() {
    const float bpm = 88.f;
    Buffer b(LoopSeconds(16.f, bpm), 2, true);
    AddChords(b, Voice::Pad, {{53, 57, 60}, {50, 53, 57}, {50, 53, 58}, {48, 52, 55}}, 4.f, bpm, 0.12f);
    AddPart(b, Voice::Bass,
            {{41, 0, 2}, {48, 2, 2}, {38, 4, 2}, {45, 6, 2}, {34, 8, 2}, {41, 10, 2}, {36, 12, 2}, {43, 14, 2}}, bpm,
            0.32f);
    AddPart(b, Voice::MusicBox,
            {{69, 0, 1},   {72, 1, 1},  {77, 2, 1.5f}, {76, 3.5f, 0.5f}, {74, 4, 1.5f}, {72, 5.5f, 0.5f},
             {69, 6, 1},   {65, 7, 1},  {70, 8, 1},    {74, 9, 1},       {77, 10, 1},   {74, 11, 1},
             {76, 12, 1.5f}, {74, 13.5f, 0.5f}, {72, 14, 2}},
            bpm, 0.3f, 0.15f);
    // Off-beat tinkles of the chord, quieter and to the other side.
    const int arp[4][2] = {{77, 81}, {74, 77}, {74, 77}, {76, 79}};
    std::vector<NoteEvent> tinkles;
    for (int bar = 0; bar < 4; ++bar)
        for (int i = 0; i < 4; ++i) tinkles.push_back({arp[bar][i % 2], bar * 4.f + i + 0.5f, 0.5f});
    AddPart(b, Voice::MusicBox, tinkles, bpm, 0.08f, -0.4f);
    b.Normalize(kMusicPeak);
    return b.ToClip(std::string(N::EmberLullaby));
}

// A minor at 96: a breathy lead over long chords, a bell now and then.
Engine::AudioClipPtr MoonlitWax() {
    const float bpm = 96.f;
    Buffer b(LoopSeconds(16.f, bpm), 2, true);
    AddChords(b, Voice::Pad, {{57, 60, 64, 71}, {53, 57, 60, 64}, {55, 60, 64, 67}, {52, 55, 59, 64}}, 4.f, bpm,
              0.1f);
    AddPart(b, Voice::Bass, {{45, 0, 4}, {41, 4, 4}, {48, 8, 4}, {40, 12, 4}}, bpm, 0.3f);
    AddPart(b, Voice::Flute,
            {{76, 0, 2},  {72, 2, 1},  {71, 3, 1},  {69, 4, 3},     {67, 7, 1},       {67, 8, 1},
             {72, 9, 1},  {76, 10, 2}, {79, 12, 1.5f}, {76, 13.5f, 0.5f}, {71, 14, 2}},
            bpm, 0.22f, 0.15f);
    AddPart(b, Voice::Bell, {{88, 1.5f, 0.5f}, {84, 5.5f, 0.5f}, {91, 9.5f, 0.5f}, {83, 13.5f, 0.5f}}, bpm, 0.07f,
            -0.4f);
    b.Normalize(kMusicPeak);
    return b.ToClip(std::string(N::MoonlitWax));
}

// D major in three at 144: bass on one, plucked chords on two and three.
Engine::AudioClipPtr HearthWaltz() {
    const float bpm = 144.f;
    Buffer b(LoopSeconds(24.f, bpm), 2, true);
    const int roots[8] = {38, 35, 43, 45, 38, 35, 40, 45};
    const std::vector<std::vector<int>> chords = {{57, 62, 66}, {59, 62, 66}, {59, 62, 67}, {57, 61, 64},
                                                  {57, 62, 66}, {59, 62, 66}, {55, 59, 64}, {57, 61, 64}};
    std::vector<NoteEvent> bass, plucks;
    for (int bar = 0; bar < 8; ++bar) {
        bass.push_back({roots[bar], bar * 3.f, 1.f});
        for (int beat = 1; beat <= 2; ++beat)
            for (int m : chords[bar]) plucks.push_back({m, bar * 3.f + beat, 0.5f});
    }
    AddPart(b, Voice::Bass, bass, bpm, 0.34f);
    AddPart(b, Voice::Pluck, plucks, bpm, 0.07f, -0.3f);
    AddPart(b, Voice::MusicBox,
            {{78, 0, 2},  {81, 2, 1},  {78, 3, 1},  {74, 4, 1},  {71, 5, 1},  {71, 6, 2},  {74, 8, 1},
             {73, 9, 2},  {76, 11, 1}, {78, 12, 2}, {81, 14, 1}, {83, 15, 1}, {81, 16, 1}, {78, 17, 1},
             {79, 18, 1}, {76, 19, 1}, {71, 20, 1}, {73, 21, 3}},
            bpm, 0.28f, 0.2f);
    b.Normalize(kMusicPeak);
    return b.ToClip(std::string(N::HearthWaltz));
}

// A short rising phrase that lands on a held chord.
Engine::AudioClipPtr WinTune() {
    const float bpm = 120.f;
    Buffer b(2.f, 2);
    AddPart(b, Voice::MusicBox, {{72, 0, 0.5f}, {76, 0.5f, 0.5f}, {79, 1, 0.5f}, {84, 1.5f, 2}}, bpm, 0.35f, 0.1f);
    AddChords(b, Voice::Pad, {{60, 64, 67}}, 3.f, bpm, 0.12f);
    AddPart(b, Voice::Bass, {{48, 1.5f, 2}}, bpm, 0.3f);
    b.Normalize(kMusicPeak * 1.3f);
    return b.ToClip(std::string(N::WinTune));
}

}  // namespace Content::Recipes
