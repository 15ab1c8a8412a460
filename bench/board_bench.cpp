// Building boards of growing size, and one frame of the loop over a large
// board with many live objects and a moving rigid body.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/level/LevelAssets.h"
#include "game/level/MapGenerator.h"
#include "tools/mapconv/LevelSketch.h"

namespace {

// A square map of ground with a wall ring, walls and wax pieces sprinkled in.
std::string SquareMap(int n) {
    // The shipped legend's colours for its sketch letters.
    static const std::array<std::string, 256> cells = [] {
        std::array<std::string, 256> out;
        for (char c : {'#', 'w', '.', 'S'}) out[static_cast<unsigned char>(c)] = SketchCell(c).value_or("1-1-1");
        return out;
    }();
    std::string s;
    s.reserve(static_cast<size_t>(n) * n * 6);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            bool edge = x == 0 || z == 0 || x == n - 1 || z == n - 1;
            char letter = edge ? '#' : ((x * 7 + z * 3) % 11 == 0 ? 'w' : '.');
            if (x == 1 && z == 1) letter = 'S';
            const std::string& cell = cells[static_cast<unsigned char>(letter)];
            s += cell;
            if (x + 1 < n) s += ',';
        }
        if (z + 1 < n) s += '\n';
    }
    return s;
}

struct BoardFixture {
    LevelSettings level;
    Engine::World world;
    MapGenerator* generator = nullptr;

    explicit BoardFixture(const LevelSettings& base) : level(base) {
        Engine::GameObject& board = world.CreateGameObject("Board");
        auto& gen = world.CreateGameObject("MapGenerator").AddComponent<MapGenerator>();
        gen.settings = &level;
        gen.Ground = &board;
        generator = &gen;
    }
    // The board of `map` built, as a level opens it.
    BoardFixture(const LevelSettings& base, const ColorMapData& map) : BoardFixture(base) {
        generator->GenerateCubesPerPixel(map);
    }
};

const LevelSettings& ShippedLevel() {
    Content::RegisterAll();
    return *LevelAssets::Shipped().FirstLevel();
}

// The benchmark's square map of state.range(0) cells a side, parsed, with
// the log kept off the terminal.
ColorMapData QuietSquareColorMap(const benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    return ParseColorMap(SquareMap(static_cast<int>(state.range(0))));
}

// What a player waits for when a level opens: the world and the board
// built from a parsed map. The teardown is timed on its own below.
void BM_BuildBoard(benchmark::State& state) {
    const ColorMapData map = QuietSquareColorMap(state);
    const LevelSettings& level = ShippedLevel();
    for (auto _ : state) {
        auto fixture = std::make_unique<BoardFixture>(level, map);
        benchmark::DoNotOptimize(fixture->generator->GetObstaclesPosition().size());
        // Leaving is paid by the next benchmark; here it stays off the clock.
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.range(0));
    state.counters["cells/s"] = benchmark::Counter(n * n, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BuildBoard)->RangeMultiplier(2)->Range(32, 256)->Unit(benchmark::kMillisecond);

// What a player waits for when leaving or restarting a level: every object
// of the board disabled, destroyed and freed.
void BM_TearDownBoard(benchmark::State& state) {
    const ColorMapData map = QuietSquareColorMap(state);
    const LevelSettings& level = ShippedLevel();
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<BoardFixture>(level, map);
        fixture->world.RunFrame(1.f / 60.f);  // every component awake and started, as in play
        objects = fixture->world.AllObjects().size();
        state.ResumeTiming();
        fixture.reset();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["objects/s"] = benchmark::Counter(double(objects), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TearDownBoard)->RangeMultiplier(2)->Range(32, 256)->Unit(benchmark::kMillisecond);

// Leaving a level for another scene: the board's objects disabled and
// destroyed by the scene load while the world lives on.
void BM_LeaveBoardByLoadingAScene(benchmark::State& state) {
    const ColorMapData map = QuietSquareColorMap(state);
    const LevelSettings& level = ShippedLevel();
    Engine::Registry::RegisterScene("BenchEmptyScene", [](Engine::World&) {});
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<BoardFixture>(level, map);
        fixture->world.RunFrame(1.f / 60.f);
        objects = fixture->world.AllObjects().size();
        state.ResumeTiming();
        fixture->world.LoadSceneImmediate("BenchEmptyScene");
        benchmark::DoNotOptimize(fixture->world.AllObjects().size());
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LeaveBoardByLoadingAScene)->RangeMultiplier(2)->Range(32, 256)->Unit(benchmark::kMillisecond);

// Build, one frame and teardown together: a restart of a level of this size.
void BM_BuildAndTearDownBoard(benchmark::State& state) {
    const ColorMapData map = QuietSquareColorMap(state);
    const LevelSettings& level = ShippedLevel();
    for (auto _ : state) {
        auto fixture = std::make_unique<BoardFixture>(level, map);
        fixture->world.RunFrame(1.f / 60.f);
        fixture.reset();
    }
}
BENCHMARK(BM_BuildAndTearDownBoard)->RangeMultiplier(2)->Range(32, 256)->Unit(benchmark::kMillisecond);

void BM_ParseColorMap(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    std::string text = SquareMap(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ParseColorMap(text).colors.size());
    state.counters["cells/s"] =
        benchmark::Counter(double(state.range(0)) * state.range(0), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ParseColorMap)->Arg(256)->Unit(benchmark::kMillisecond);

class Spinner : public Engine::Component {
public:
    void Update() override { transform().SetLocalRotation(Engine::EulerDegrees(0.f, angle += 1.f, 0.f)); }
    float angle = 0.f;
};

class Walker : public Engine::Component {
public:
    void FixedUpdate() override {
        t += 0.02f;
        body->MovePosition(Engine::Vector3(128.f + 100.f * std::sin(t * 0.3f), 0.f, 128.f + 100.f * std::cos(t * 0.2f)));
    }
    Engine::Rigidbody* body = nullptr;
    float t = 0.f;
};

void BM_FrameWith10kObjectsOn256Board(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    BoardFixture fixture(ShippedLevel());
    fixture.generator->GenerateCubesPerPixel(ParseColorMap(SquareMap(256)));
    Engine::World& w = fixture.world;
    for (int i = 0; i < 10000; ++i) w.CreateGameObject("Prop").AddComponent<Spinner>();
    Engine::GameObject& avatar = w.CreateGameObject("Avatar");
    auto& body = avatar.AddComponent<Engine::Rigidbody>();
    auto& box = avatar.AddComponent<Engine::BoxCollider>();
    box.isTrigger = true;
    box.size = Engine::Vector3(0.5f);
    avatar.AddComponent<Walker>().body = &body;
    for (int i = 0; i < 3; ++i) w.RunFrame(1.f / 60.f);
    for (auto _ : state) w.RunFrame(1.f / 60.f);
    state.counters["objects"] = static_cast<double>(w.AllObjects().size());
}
BENCHMARK(BM_FrameWith10kObjectsOn256Board)->Unit(benchmark::kMicrosecond);

}  // namespace
