// Cost of preparing one frame's drawing data (culling, sorting, batching,
// lights, particles) for square boards of ground tiles with a wall ring.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"

namespace {

// Builds the world that both benchmarks draw: n by n ground tiles inside a one-tile wall ring, a
// main camera, a directional and a point light, and a burst of particles. The constructor does all
// the set-up, so a Board made before the timing loop keeps that cost out of the measurement.
struct Board {
    Engine::World world;
    // Lets MovingBoard reach each tile directly; the pointers are of use only while this board's
    // world lives.
    std::vector<Engine::GameObject*> tiles;

    explicit Board(int n) {
        Content::RegisterAll();
        Engine::GameObject& root = world.CreateGameObject("Board");
        for (int z = -1; z <= n; ++z)
            for (int x = -1; x <= n; ++x) {
                // The loops run from -1 to n, so the ring lies outside the n by n ground: n = 16
                // gives 18 x 18 = 324 tiles, 68 of them walls.
                bool edge = x < 0 || z < 0 || x == n || z == n;
                Engine::GameObject* t = world.Instantiate(edge ? "Wall" : "NormalGround2", &root.transform());
                t->transform().SetLocalPosition({float(x), 0.f, float(z)});
                tiles.push_back(t);
            }
        Engine::GameObject& cam = world.CreateGameObject("Main Camera");
        auto& c = cam.AddComponent<Engine::Camera>();
        c.isMain = true;
        c.fieldOfView = 50.f;
        // Centre of the ground, whose tiles sit at 0 to n - 1: 7.5 for n = 16, which puts the
        // camera at (7.5, 17.2, -13.5).
        float mid = (float(n) - 1.f) * 0.5f;
        // The game frames the board the same way: high, behind the first row.
        cam.transform().SetPosition({mid, float(n) * 0.95f + 2.f, -float(n) * 0.75f - 1.5f});
        cam.transform().LookAt({mid, 0.f, mid});
        Engine::GameObject& sun = world.CreateGameObject("Directional Light");
        sun.AddComponent<Engine::Light>();
        Engine::GameObject& candle = world.CreateGameObject("Candle");
        candle.AddComponent<Engine::Light>().type = Engine::LightType::Point;
        Engine::GameObject& sparks = world.CreateGameObject("Sparks");
        auto& e = sparks.AddComponent<Engine::ParticleEmitter>();
        e.Emit(200);
        // The only frame the world runs; the timed loops call just the builder, so the world's own
        // updates are not measured.
        world.RunFrame(1.f / 60.f);
    }
};

void StillBoard(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    Engine::DrawListBuilder builder;
    Engine::DrawList list;
    for (auto _ : state) {
        builder.Build(board.world, 16.f / 9.f, list);
        benchmark::DoNotOptimize(list.opaque.data());
    }
    state.counters["drawn"] = double(list.opaque.size() + list.transparent.size());
    // Opaque items count by batch, while each transparent item counts as one of its own.
    state.counters["batches"] = double(list.opaqueBatches.size() + list.transparent.size());
    state.counters["culled"] = double(list.culled);
    state.counters["opaqueTriangles"] = double(list.OpaqueWork().triangles);
}

// Every tile moves every frame, as when the ground flies in: no cached placement helps.
void MovingBoard(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    Engine::DrawListBuilder builder;
    Engine::DrawList list;
    float y = 0.f;
    for (auto _ : state) {
        // Goes 0.001, -0.001, 0.001 and so on, so each pass sets a height different from the last
        // while the tiles stay practically in place.
        y = y > 0.f ? -0.001f : 0.001f;
        // This loop is inside the timed region, so the result includes setting the positions as
        // well as building the list.
        for (Engine::GameObject* t : board.tiles) {
            Engine::Vector3 p = t->transform().localPosition();
            t->transform().SetLocalPosition({p.x, y, p.z});
        }
        builder.Build(board.world, 16.f / 9.f, list);
        benchmark::DoNotOptimize(list.opaque.data());
    }
    state.counters["drawn"] = double(list.opaque.size() + list.transparent.size());
}

}  // namespace

// The argument is the ground's side without the ring: 64 makes 66 x 66 = 4356 tiles.
BENCHMARK(StillBoard)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(MovingBoard)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);
