// The avatar walking a long corridor of the real "Gameplay" scene (a held
// key, steps at full speed) and the full rewind of a long history.
#include <benchmark/benchmark.h>

#include <string>

#include "common/SceneHarness.h"
#include "game/avatar/CommandsManager.h"
#include "game/avatar/PlayerMovement.h"
#include "game/flow/GameManager.h"

namespace {

// A corridor `length` tiles long, closed by walls, start at its west end.
std::string Corridor(int length) {
    const std::string walls(static_cast<size_t>(length) + 2, '#');
    return SceneHarness::ColourMap({walls, "#S" + std::string(static_cast<size_t>(length) - 1, '.') + "#", walls});
}

struct Level : SceneHarness::Harness {
    explicit Level(int length) {
        StartInput({.touchscreen = false});
        OverrideMap(1, Corridor(length));
        OpenLevel(1, GameManager::GAMEPLAY_NAME, 1);
    }
    ~Level() { StopInput(); }
};

void BM_WalkingFrame(benchmark::State& state) {
    Level level(400);
    level.keyboard->SetKey("d", true);
    for (int i = 0; i < 120; ++i) level.world.RunFrame(1.f / 60.f);  // up to full speed
    for (auto _ : state) level.world.RunFrame(1.f / 60.f);
    state.counters["history"] = Ashgrove::Core::CommandsManager::GetCommandsEntered();
}
BENCHMARK(BM_WalkingFrame);

void BM_FullRewind(benchmark::State& state) {
    const int moves = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Level level(moves + 2);
        level.keyboard->SetKey("d", true);
        while (Ashgrove::Core::CommandsManager::GetCommandsEntered() < moves) level.world.RunFrame(1.f / 60.f);
        level.keyboard->SetKey("d", false);
        for (int i = 0; i < 90; ++i) level.world.RunFrame(1.f / 60.f);
        state.ResumeTiming();
        bool done = false;
        Ashgrove::Core::CommandsManager::Instance->StartRewindCommands(level.Movement(), [&] { done = true; });
        while (!done) level.world.RunFrame(1.f / 60.f);
    }
}
BENCHMARK(BM_FullRewind)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
