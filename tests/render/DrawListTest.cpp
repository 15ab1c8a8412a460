// Preparing a frame: what is drawn, in which order and with which lights.
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"

namespace RenderTests {
namespace {
using Engine::Color;
using Engine::Vector3;

std::vector<std::string> Names(const std::vector<Engine::DrawItem>& items) {
    std::vector<std::string> out;
    for (auto& i : items) out.push_back(i.renderer->gameObject().name());
    return out;
}

TEST_F(RenderWorld, OnlyRenderersInsideTheViewAreDrawn) {
    auto look = Solid({1, 1, 1, 1});
    struct Case {
        const char* name;
        Vector3 at;
        bool drawn;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 5}, true},
        {"behind", {0, 0, -5}, false},
        {"far left", {-40, 0, 5}, false},
        {"straddles the left edge", {-3.4f, 0, 5}, true},
        {"above", {0, 30, 5}, false},
        {"beyond the far plane", {0, 0, 150}, false},
        {"touching the near plane", {0, 0, 0.5f}, true},
    };
    for (const Case& c : cases) Put(c.name, c.at, look);
    Engine::DrawList list = Build();
    auto drawn = Names(list.opaque);
    for (const Case& c : cases) {
        bool isDrawn = std::find(drawn.begin(), drawn.end(), c.name) != drawn.end();
        EXPECT_EQ(isDrawn, c.drawn) << c.name;
    }
    EXPECT_EQ(list.culled, 4u);
}

TEST_F(RenderWorld, TransparentOnesComeFarToNearAfterTheOpaqueOnes) {
    auto glass = Solid({0.5f, 0.8f, 1.f, 0.5f});
    Put("near", {0, 0, 3}, glass);
    Put("far", {0, 0, 12}, glass);
    Put("middle", {0.5f, 0, 7}, glass);
    Put("wall", {0, 0, 9}, Solid({1, 1, 1, 1}));
    Engine::DrawList list = Build();
    EXPECT_EQ(Names(list.transparent), (std::vector<std::string>{"far", "middle", "near"}));
    EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"wall"}));
    // Turning the camera round reverses the order.
    camera->transform().SetRotation(Engine::EulerDegrees(0.f, 180.f, 0.f));
    camera->transform().SetPosition({0, 0, 15});
    list = Build();
    EXPECT_EQ(Names(list.transparent), (std::vector<std::string>{"near", "middle", "far"}));
}

TEST_F(RenderWorld, SharedMaterialsBatchUntilARendererTakesItsOwn) {
    auto ground = Solid({0.8f, 0.7f, 0.5f, 1.f});
    auto wall = Solid({0.3f, 0.3f, 0.3f, 1.f});
    std::vector<Engine::MeshRenderer*> tiles;
    for (int i = 0; i < 6; ++i) tiles.push_back(&Put("tile", {float(i) - 2.5f, -1.f, 6.f}, ground));
    for (int i = 0; i < 3; ++i) Put("wall", {float(i) - 1.f, 1.f, 6.f}, wall);

    Engine::DrawList list = Build();
    ASSERT_EQ(list.opaque.size(), 9u);
    ASSERT_EQ(list.opaqueBatches.size(), 2u);
    uint32_t covered = 0;
    for (auto& b : list.opaqueBatches) {
        for (uint32_t i = b.first; i < b.first + b.count; ++i) {
            EXPECT_EQ(list.opaque[i].material, list.opaque[b.first].material);
            EXPECT_EQ(list.opaque[i].mesh, list.opaque[b.first].mesh);
        }
        covered += b.count;
    }
    EXPECT_EQ(covered, 9u);

    // One tile changes colour: it now draws on its own, the rest stay together.
    tiles[2]->material().SetColor(Color(1, 0, 0, 1));
    list = Build();
    EXPECT_EQ(list.opaqueBatches.size(), 3u);
    // And turning see-through moves it to the sorted list.
    tiles[3]->material().SetColor(Color(1, 1, 1, 0.2f));
    list = Build();
    EXPECT_EQ(list.transparent.size(), 1u);
    EXPECT_EQ(list.opaque.size(), 8u);
}

TEST_F(RenderWorld, MovedRenderersAreDrawnWhereTheyAreNow) {
    auto look = Solid({1, 1, 1, 1});
    Engine::GameObject& board = world.CreateGameObject("Board");
    Engine::MeshRenderer& tile = Put("tile", {0, 0, 0}, look, &board.transform());
    board.transform().SetPosition({0, 0, 5});
    Engine::DrawList list = Build();
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_FLOAT_EQ(list.opaque[0].model[3][2], 5.f);

    // Moving the parent moves the child; the cached placement must follow.
    board.transform().SetPosition({0, 0, 8});
    list = Build();
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_FLOAT_EQ(list.opaque[0].model[3][2], 8.f);

    // Out of view now: culled even though its matrix was cached while visible.
    tile.transform().SetLocalPosition({0, 0, -20});
    list = Build();
    EXPECT_TRUE(list.opaque.empty());
}

// Lighting reads the cached normal matrix: a parent's scale change must
// reach it, or a stretched board is lit as if it were still square.
TEST_F(RenderWorld, TheNormalMatrixFollowsAScaledParent) {
    Engine::GameObject& board = world.CreateGameObject("Board");
    board.transform().SetPosition({0, 0, 5});
    Engine::MeshRenderer& tile = Put("tile", {0, 0, 0}, Solid({1, 1, 1, 1}), &board.transform());
    for (float sx : {1.f, 4.f, 0.5f}) {
        board.transform().SetLocalScale({sx, 1.f, 2.f});
        Engine::DrawList list = Build();
        ASSERT_EQ(list.opaque.size(), 1u);
        const glm::mat3& n = tile.placement().normal;
        EXPECT_NEAR(n[0][0], 1.f / sx, 1e-5f) << "x scale " << sx;
        EXPECT_NEAR(n[1][1], 1.f, 1e-5f);
        EXPECT_NEAR(n[2][2], 0.5f, 1e-5f);
    }
}

TEST_F(RenderWorld, AReshapedMeshIsCulledByItsNewShape) {
    auto mesh = std::make_shared<Engine::Mesh>(*UnitCube());
    Engine::MeshRenderer& r = Put("blob", {0, 0, -3}, Solid({1, 1, 1, 1}));
    r.mesh = mesh;
    EXPECT_TRUE(Build().opaque.empty()) << "behind the camera";
    // The mesh now reaches forward into view; its version says so.
    for (auto& p : mesh->positions) p.z += 6.f;
    ++mesh->version;
    EXPECT_EQ(Build().opaque.size(), 1u);
    // A different mesh handed to the same renderer counts too, even a fresh
    // copy of the same version.
    auto copy = std::make_shared<Engine::Mesh>(*mesh);
    for (auto& p : copy->positions) p.z -= 6.f;
    EXPECT_NE(copy->uid.value, mesh->uid.value);
    r.mesh = copy;
    EXPECT_TRUE(Build().opaque.empty());
}

TEST_F(RenderWorld, HiddenMissingAndForeignRenderersDrawNothing) {
    auto look = Solid({1, 1, 1, 1});
    Put("shown", {0, 0, 5}, look);
    Put("inactive", {0, 0, 5}, look).gameObject().SetActive(false);
    Put("disabled", {0, 0, 5}, look).SetEnabled(false);
    Engine::MeshRenderer& noMaterial = Put("no material", {0, 0, 5}, look);
    noMaterial.sharedMaterials.clear();
    Put("no mesh", {0, 0, 5}, look).mesh = nullptr;

    Engine::World other;
    Engine::GameObject& stranger = other.CreateGameObject("stranger");
    auto& r = stranger.AddComponent<Engine::MeshRenderer>();
    r.mesh = UnitCube();
    r.SetSharedMaterial(look);
    stranger.transform().SetPosition({0, 0, 5});

    Engine::DrawList list = Build();
    EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"shown"}));
}

TEST_F(RenderWorld, WithoutACameraNothingIsPrepared) {
    Put("tile", {0, 0, 5}, Solid({1, 1, 1, 1}));
    camera->SetEnabled(false);
    Engine::DrawList list = Build();
    EXPECT_FALSE(list.view.valid);
    EXPECT_TRUE(list.opaque.empty());
}

TEST_F(RenderWorld, TheStrongestSunAndTheNearestPointLightsAreUsed) {
    auto light = [&](const char* name, Engine::LightType type, Vector3 at, float intensity) -> Engine::Light& {
        Engine::GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(at);
        auto& l = go.AddComponent<Engine::Light>();
        l.type = type;
        l.intensity = intensity;
        return l;
    };
    light("dim sun", Engine::LightType::Directional, {}, 0.3f);
    Engine::Light& sun = light("sun", Engine::LightType::Directional, {}, 1.2f);
    sun.transform().SetRotation(Engine::EulerDegrees(90.f, 0.f, 0.f));  // straight down
    for (int i = 0; i < 12; ++i) light("candle", Engine::LightType::Point, {0, 0, float(i * 3 + 1)}, 1.f);

    Engine::DrawList list = Build();
    EXPECT_NEAR(list.lightColor.r, 1.2f, 1e-5f);
    EXPECT_NEAR(list.lightDirection.y, -1.f, 1e-5f);
    ASSERT_EQ(list.pointLights.size(), Engine::DrawListBuilder::kMaxPointLights);
    for (auto& p : list.pointLights) EXPECT_LT(p.position.z, 8.f * 3.f) << "a far light won over a near one";

    sun.gameObject().SetActive(false);
    list = Build();
    EXPECT_NEAR(list.lightColor.r, 0.3f, 1e-5f);
}

TEST_F(RenderWorld, BlobShadowsFadeAsTheirObjectRises) {
    Engine::GameObject& go = world.CreateGameObject("Pipkin");
    auto& shadow = go.AddComponent<Engine::BlobShadow>();
    shadow.opacity = 0.5f;
    shadow.fadeHeight = 2.f;
    struct Case {
        float height;
        bool shown;
        float alpha;
    };
    const Case cases[] = {{0.f, true, 0.5f}, {1.f, true, 0.25f}, {2.f, false, 0.f}, {3.f, false, 0.f}};
    for (const Case& c : cases) {
        go.transform().SetPosition({1.f, c.height, 5.f});
        Engine::DrawList list = Build();
        ASSERT_EQ(list.blobShadows.size(), c.shown ? 1u : 0u) << "height " << c.height;
        if (!c.shown) continue;
        EXPECT_NEAR(list.blobShadows[0].alpha, c.alpha, 1e-5f);
        // On the ground below the object, whatever its height.
        EXPECT_NEAR(list.blobShadows[0].position.y, shadow.groundHeight, 0.01f);
        EXPECT_FLOAT_EQ(list.blobShadows[0].position.x, 1.f);
    }
}

TEST_F(RenderWorld, ParticlesAndTheSkyReachTheFrame) {
    Engine::GameObject& go = world.CreateGameObject("Sparks");
    go.transform().SetPosition({0, 0, 5});
    auto& e = go.AddComponent<Engine::ParticleEmitter>();
    e.emission.enabled = false;
    e.Emit(5);
    auto sky = Engine::RenderSettings::MakeGradientSky({0, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1});
    Engine::RenderSettings::skybox = sky;
    Engine::DrawList list = Build();
    Engine::RenderSettings::skybox.reset();
    EXPECT_EQ(list.billboards.size(), 5u);
    EXPECT_EQ(list.sky, sky.get());
    for (auto& b : list.billboards) EXPECT_FLOAT_EQ(b.size, e.startSize);
}

}  // namespace
}  // namespace RenderTests

namespace RenderTests {
namespace {

TEST_F(RenderWorld, PostProcessingComesWithTheFrameAndStaysSane) {
    Engine::RenderSettings::bloomIntensity = 1.5f;
    Engine::RenderSettings::exposure = -2.f;  // a bad value must not turn the picture negative
    Engine::DrawList list = Build();
    Engine::RenderSettings::bloomIntensity = 0.55f;
    Engine::RenderSettings::exposure = 1.f;
    EXPECT_FLOAT_EQ(list.bloomIntensity, 1.5f);
    EXPECT_FLOAT_EQ(list.exposure, 0.f);
}

}  // namespace
}  // namespace RenderTests

namespace RenderTests {
namespace {

TEST_F(RenderWorld, TheShadowBoxHoldsEveryCasterInView) {
    auto look = Solid({1, 1, 1, 1});
    std::vector<Engine::MeshRenderer*> rs;
    for (int x = -2; x <= 2; ++x) rs.push_back(&Put("tile", {float(x), -1.f, 6.f}, look));
    Engine::MeshRenderer& flat = Put("decal", {0.f, -0.4f, 6.f}, look);
    flat.castShadows = false;
    Engine::GameObject& sun = world.CreateGameObject("Directional Light");
    sun.AddComponent<Engine::Light>();
    sun.transform().SetRotation(Engine::EulerDegrees(50.f, -30.f, 0.f));

    Engine::DrawList list = Build();
    ASSERT_TRUE(list.hasShadows);
    uint32_t casters = 0;
    for (const auto& b : list.shadowCasterBatches) {
        for (uint32_t i = b.first; i < b.first + b.count; ++i) {
            EXPECT_TRUE(list.opaque[i].renderer->castShadows);
            ++casters;
        }
    }
    EXPECT_EQ(casters, 5u);
    // Every corner of every caster lands inside the light's clip box.
    for (Engine::MeshRenderer* r : rs) {
        for (int i = 0; i < 8; ++i) {
            Engine::Vector3 c((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            glm::vec4 p = list.shadowViewProjection * glm::vec4(r->transform().position() + c, 1.f);
            for (int a = 0; a < 3; ++a) {
                EXPECT_LE(std::abs(p[a] / p.w), 1.f);
            }
        }
    }
    // Nearer the light means smaller depth: a point above a tile is in front of it.
    glm::vec4 top = list.shadowViewProjection * glm::vec4(0, -0.5f, 6, 1);
    glm::vec4 above = list.shadowViewProjection * glm::vec4(0, 0.5f, 6, 1);
    EXPECT_LT(above.z / above.w, top.z / top.w);

    // No sun, no shadows.
    sun.SetActive(false);
    EXPECT_FALSE(Build().hasShadows);
}

}  // namespace
}  // namespace RenderTests

namespace RenderTests {
namespace {

// A candle lights only what lies within its range; the rest of the board
// draws without it, in a batch of its own.
TEST_F(RenderWorld, PointLightsReachOnlyTheObjectsWithinTheirRange) {
    auto ground = Solid({0.8f, 0.7f, 0.5f, 1.f});
    for (int i = 0; i < 6; ++i) Put("tile " + std::to_string(i), {float(i) - 2.5f, -1.f, 8.f}, ground);
    Engine::GameObject& candle = world.CreateGameObject("Candle");
    candle.transform().SetPosition({-2.5f, -0.2f, 8.f});  // just above tile 0
    auto& light = candle.AddComponent<Engine::Light>();
    light.type = Engine::LightType::Point;
    light.range = 1.2f;  // reaches tile 0 and the edge of tile 1, not beyond

    Engine::DrawList list = Build();
    ASSERT_EQ(list.pointLights.size(), 1u);
    for (const Engine::DrawItem& item : list.opaque) {
        const std::string name = item.renderer->gameObject().name();
        const bool lit = name == "tile 0" || name == "tile 1";
        EXPECT_EQ(item.lightMask, lit ? 1u : 0u) << name;
    }
    ASSERT_EQ(list.opaqueBatches.size(), 2u);
    for (const Engine::DrawBatch& b : list.opaqueBatches)
        for (uint32_t i = b.first; i < b.first + b.count; ++i) EXPECT_EQ(list.opaque[i].lightMask, b.lightMask);

    // Out of reach of everything: one batch again, with no light.
    candle.transform().SetPosition({0.f, 20.f, 8.f});
    list = Build();
    ASSERT_EQ(list.opaqueBatches.size(), 1u);
    EXPECT_EQ(list.opaqueBatches[0].lightMask, 0u);
}

// Nearer surfaces come first, so the depth test can skip what they hide:
// inside a batch and from batch to batch.
TEST_F(RenderWorld, OpaqueItemsAndBatchesComeNearestFirst) {
    auto ground = Solid({0.8f, 0.7f, 0.5f, 1.f});
    auto wall = Solid({0.3f, 0.3f, 0.3f, 1.f});
    Put("far tile", {0, -1, 20}, ground);
    Put("near tile", {0, -1, 4}, ground);
    Put("middle tile", {0, -1, 10}, ground);
    Put("far wall", {1, 1, 30}, wall);
    Put("near wall", {1, 1, 2}, wall);
    Engine::DrawList list = Build();
    EXPECT_EQ(Names(list.opaque),
              (std::vector<std::string>{"near wall", "far wall", "near tile", "middle tile", "far tile"}));
    ASSERT_EQ(list.opaqueBatches.size(), 2u);
    const Engine::DrawWork work = list.OpaqueWork();
    EXPECT_EQ(work.drawCalls, 2u);
    EXPECT_EQ(work.triangles, 5u);  // the test cube is one triangle
}

}  // namespace
}  // namespace RenderTests
