// What one stored-settings change costs on disk: the folder lock, reading
// the file back to merge with another copy's saves, the temporary file, two
// flushes and the rename. A volume slider writes once per step.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/flow/GameData.h"

static void BM_SettingsChangeWritten(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    const auto dir = std::filesystem::temp_directory_path() / ("ashgrove-bench-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Engine::SettingsStore store;
    store.Open(dir / "settings.json");
    store.SetTextMerge("Gamedata", GameData::MergeStored);
    GameData record;
    record.levelsScore.assign(20, 3);
    record.lastLevelUnLock = 20;
    store.SetString("Gamedata", record.ToXml());
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("SongVolume", -(i++ % 80)));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsChangeWritten)->Unit(benchmark::kMicrosecond);
