// What a player of a shipped level waits for without a window: the level
// built up to its first frame, game seconds played headless, and the
// drawing data of one of its frames (the opaque pass's draw calls and
// triangles as counters).
#include <benchmark/benchmark.h>

#include <memory>

#include "common/SceneHarness.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "game/flow/GameManager.h"

namespace {

struct ShippedLevel : SceneHarness::Harness {
    explicit ShippedLevel(int level, int frames = 1) {
        StartInput({.touchscreen = false});
        OpenLevel(level, GameManager::GAMEPLAY_NAME, frames);
    }
    ~ShippedLevel() { StopInput(); }
};

// Scene load to the first frame done, as `--level N` starts (the window's
// own start-up, shaders and fonts, is timed by `ashgrove --frame-stats`).
void BM_LevelStartToFirstFrame(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto run = std::make_unique<ShippedLevel>(level, 1);
        benchmark::DoNotOptimize(run->world.time().frameCount);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelStartToFirstFrame)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// Its counterpart: a started level's world torn down, as quitting the game
// from a level does (a scene load away is `BM_LeaveBoardByLoadingAScene`).
void BM_LevelTearDown(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<ShippedLevel>(level, 1);
        state.ResumeTiming();
        run.reset();
    }
}
// A fixed count: each run builds a level off the clock to time a short teardown.
BENCHMARK(BM_LevelTearDown)->DenseRange(1, 5)->Iterations(200)->Unit(benchmark::kMillisecond);

// Ten seconds of level 3 standing at the start, as `ashgrove-sim` plays it
// at its default 1/60 s frame; "realtime" is game seconds per second of work.
// The level is built before the clock starts: this is the cost per frame
// only, while `ashgrove-sim --seconds S` also pays its start-up once
// (BM_LevelStartToFirstFrame and the synthesised sounds of the first frame).
void BM_HeadlessLevelSeconds(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    ShippedLevel run(static_cast<int>(state.range(0)), 30);
    constexpr int kFrames = 600;
    for (auto _ : state)
        for (int i = 0; i < kFrames; ++i) run.world.RunFrame(1.f / 60.f);
    state.counters["realtime"] =
        benchmark::Counter(kFrames / 60.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HeadlessLevelSeconds)->Arg(3)->Unit(benchmark::kMillisecond);

// One frame's drawing data for a shipped level at 16:9, with what the opaque
// pass will ask of the GPU.
void BM_LevelFramePreparation(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    ShippedLevel run(static_cast<int>(state.range(0)), 120);
    Engine::DrawListBuilder builder;
    Engine::DrawList list;
    for (auto _ : state) {
        builder.Build(run.world, 16.f / 9.f, list);
        benchmark::DoNotOptimize(list.opaque.data());
    }
    const Engine::DrawWork opaque = list.OpaqueWork();
    const Engine::DrawWork transparent = list.TransparentWork();
    state.counters["opaqueDrawCalls"] = opaque.drawCalls;
    state.counters["opaqueTriangles"] = double(opaque.triangles);
    state.counters["transparentDrawCalls"] = transparent.drawCalls;
    state.counters["culled"] = list.culled;
}
BENCHMARK(BM_LevelFramePreparation)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
