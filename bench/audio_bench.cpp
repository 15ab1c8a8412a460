// Making the game's sounds at start, and mixing blocks of many voices.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoftwareMixer.h"

namespace {

void BM_MakeAllSounds(benchmark::State& state) {
    using namespace Content::Recipes;
    for (auto _ : state) {
        Engine::AudioClipPtr clips[] = {WaxStep(),  WaxStepReverse(), LowPartsHeartbeat(), MeltShimmer(),
                                        RestoreShimmer(), WaxPickup(), DoorOpen(),   Teleport(),
                                        IceSlide(), WinSparkle(), WinChime(),  WinTune(),
                                        GameOver(), StarChime(),  UiClick(),   UiResume(),
                                        TitleTheme(), EmberLullaby(), MoonlitWax(), FrostChimes(), PadDance(),
                                        HearthWaltz()};
        benchmark::DoNotOptimize(clips);
    }
}
BENCHMARK(BM_MakeAllSounds)->Unit(benchmark::kMillisecond);

// What the game waits for at start: every recipe at once on its own thread.
void BM_MakeSoundsSideBySide(benchmark::State& state) {
    for (auto _ : state) {
        Content::GameSounds s = Content::MakeSounds();
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_MakeSoundsSideBySide)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MakeEffectsOnly(benchmark::State& state) {
    using namespace Content::Recipes;
    for (auto _ : state) {
        Engine::AudioClipPtr clips[] = {WaxStep(),  WaxStepReverse(), LowPartsHeartbeat(), MeltShimmer(),
                                        RestoreShimmer(), WaxPickup(), DoorOpen(),   Teleport(),
                                        IceSlide(), WinSparkle(), WinChime(),  GameOver(),
                                        StarChime(), UiClick(),   UiResume()};
        benchmark::DoNotOptimize(clips);
    }
}
BENCHMARK(BM_MakeEffectsOnly)->Unit(benchmark::kMillisecond);

// What the first play of a level's tune costs: one music loop.
void BM_MakeOneMusicLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Content::Recipes::HearthWaltz());
}
BENCHMARK(BM_MakeOneMusicLoop)->Unit(benchmark::kMillisecond);

// What playing music costs as it goes: making the next second of a loop
// (a streamed clip makes one as the mixer reaches it).
void BM_StreamOneSecondOfMusic(benchmark::State& state) {
    auto music = Content::Recipes::HearthWaltz();
    const size_t segments = music->frames() / Engine::AudioClip::kStreamSegmentFrames;
    size_t next = 0;
    float l = 0.f, r = 0.f;
    for (auto _ : state) {
        // Five segments on: never one still held.
        next = (next + 5) % segments;
        music->Frame(next * Engine::AudioClip::kStreamSegmentFrames, l, r);
        benchmark::DoNotOptimize(l);
    }
}
BENCHMARK(BM_StreamOneSecondOfMusic)->Unit(benchmark::kMillisecond);

// One device block (512 frames) with `voices` sounds layered on grouped sources.
void BM_MixBlock(benchmark::State& state) {
    auto& mixer = Engine::SoftwareMixer::Default();
    mixer.Reset();
    auto m = Engine::AudioMixer::Create("bench");
    auto group = m->AddGroup("FX");
    m->ExposeParameter("FxVolume", -6.f, {group});
    auto music = Content::FindSound(Content::SoundNames::HearthWaltz);
    auto step = Content::Sounds().waxStep;
    std::vector<Engine::SoftwareMixer::SourceId> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto s = mixer.CreateSource();
        mixer.SetGroup(s, group);
        mixer.PlayMain(s, i % 2 ? music : step, true);
        sources.push_back(s);
    }
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
    mixer.Reset();
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
