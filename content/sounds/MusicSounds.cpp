// The win tune: a short rising phrase (the level and menu tunes are in
// WorldMusic.cpp).
#include "content/sounds/GameSounds.h"
#include "content/sounds/Synth.h"

namespace Content::Recipes {
using namespace Content::Synth;
namespace N = Content::SoundNames;

namespace {
constexpr float kMusicPeak = 0.3f;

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
