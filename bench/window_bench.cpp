// A shipped level drawn by the real game in a window of a virtual display
// (1280 x 720, the frame the game picks for the driver it finds), as a
// player sees it: frame times from the game's own `--frame-stats`, and what
// the 3D view asks of the GPU per frame: draw calls, triangles and, where
// the driver counts them, the fragments the opaque pass shades.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {

#ifdef ASHGROVE_GAME_BINARY
// Everything the command printed on standard output; empty if it failed.
std::string Output(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    return ::pclose(p) == 0 ? out : std::string();
}

void BM_LevelDrawnInWindow(benchmark::State& state) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        state.SkipWithError("xvfb-run is not installed");
        return;
    }
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ashgrove-bench-" + std::to_string(::getpid()));
    const std::string command = "xvfb-run -a -s '-screen 0 1280x720x24' '" + std::string(ASHGROVE_GAME_BINARY) +
                                "' --level " + std::to_string(state.range(0)) +
                                " --width 1280 --height 720 --seed 7 --frame-stats 120 --data-dir '" + data.string() +
                                "' 2>/dev/null";
    nlohmann::json stats;
    for (auto _ : state) {
        const std::string out = Output(command);
        const size_t open = out.find('{');
        if (open == std::string::npos) {
            state.SkipWithError("the game did not report its frames");
            break;
        }
        stats = nlohmann::json::parse(out.substr(open), nullptr, false);
        if (stats.is_discarded()) {
            state.SkipWithError("the game's report is not JSON");
            break;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    if (!stats.is_object()) return;
    state.counters["frameMedianMs"] = stats["frameTimeMs"]["median"].get<double>();
    state.counters["frameP95Ms"] = stats["frameTimeMs"]["p95"].get<double>();
    state.counters["cpuMsPerFrame"] = stats["cpuMsPerFrame"].get<double>();
    state.counters["drawCalls"] = stats["drawCallsPerFrame"].get<double>();
    state.counters["triangles"] = stats["trianglesPerFrame"].get<double>();
    if (stats.contains("opaqueFragmentsPerFrame"))
        state.counters["opaqueFragments"] = stats["opaqueFragmentsPerFrame"].get<double>();
}
BENCHMARK(BM_LevelDrawnInWindow)->Arg(3)->Arg(12)->Arg(18)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
