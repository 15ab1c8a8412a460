// Particle emitters: births by rate, deaths by age, colour and size over life.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEmitter.h"

namespace RenderTests {
namespace {
using Engine::ParticleEmitter;

// The emitter stands away from the origin, so a birth position that ignores the transform shows
// up. With both spreads at zero, lifetime and speed are the exact values a test sets. The world
// owns the emitter; `e` only points at it.
class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject& go = world.CreateGameObject("Melt");
        go.transform().SetPosition({2, 1, 3});
        e = &go.AddComponent<ParticleEmitter>();
        e->lifetimeSpread = 0.f;
        e->speedSpread = 0.f;
    }
    Engine::World world;
    ParticleEmitter* e = nullptr;
};

// Each frame is due 10/60, a sixth of a particle, so the fraction has to carry over: dropping it
// would give 0 births and rounding it up 60. The tolerance of one allows for the float sum ending
// just short of a whole. The long lifetime keeps deaths out of the count.
TEST_F(Particles, RateCountsFractionsAcrossFrames) {
    e->emission.rateOverTime = 10.f;
    e->lifetime = 100.f;
    // 10 per second at 60 frames a second is one particle every six frames.
    for (int i = 0; i < 60; ++i) e->Simulate(1.f / 60.f);
    EXPECT_NEAR(static_cast<double>(e->particles().size()), 10.0, 1.0);
    e->emission.enabled = false;
    for (int i = 0; i < 60; ++i) e->Simulate(1.f / 60.f);
    EXPECT_NEAR(static_cast<double>(e->particles().size()), 10.0, 1.0) << "a switched-off emitter still births";
}

TEST_F(Particles, ParticlesDieAtTheirLifetimeAndTheCapHolds) {
    e->emission.enabled = false;
    e->lifetime = 0.5f;
    e->Emit(20);
    e->Simulate(0.4f);
    EXPECT_EQ(e->particles().size(), 20u);
    e->Simulate(0.2f);
    EXPECT_TRUE(e->particles().empty());

    // The list is empty here, so the 50 asked for are cut to exactly the cap.
    e->maxParticles = 8;
    e->Emit(50);
    EXPECT_EQ(e->particles().size(), 8u);
}

TEST_F(Particles, BirthsLeaveFromTheShapeAlongTheCone) {
    e->emission.enabled = false;
    e->shapeRadius = 0.2f;
    e->coneAngle = 30.f;
    e->speed = 2.f;
    e->Emit(200);
    for (const auto& p : e->particles()) {
        EXPECT_LE(glm::length(p.position - Engine::Vector3(2, 1, 3)), 0.2f + 1e-4f);
        EXPECT_NEAR(glm::length(p.velocity), 2.f, 1e-4f);
        // The y of the unit velocity is the cosine of its angle from straight up. Rounding can
        // push it just past 1, where acos gives NaN, hence the clamp.
        float angle = glm::degrees(std::acos(glm::clamp(glm::normalize(p.velocity).y, -1.f, 1.f)));
        EXPECT_LE(angle, 30.f + 1e-3f);
    }
}

TEST_F(Particles, ColourAndSizeFollowTheirAge) {
    e->emission.enabled = false;
    e->lifetime = 2.f;
    e->startColor = {1, 1, 1, 1};
    e->endColor = {1, 0, 0, 0};
    e->startSize = 0.4f;
    e->endSize = 0.f;
    e->gravity = {0, -10, 0};
    e->speed = 0.f;
    e->Emit(1);
    e->Simulate(1.f);
    ASSERT_EQ(e->particles().size(), 1u);
    const auto& p = e->particles()[0];
    EXPECT_NEAR(e->ColorOf(p).g, 0.5f, 1e-5f);
    EXPECT_NEAR(e->ColorOf(p).a, 0.5f, 1e-5f);
    EXPECT_NEAR(e->SizeOf(p), 0.2f, 1e-5f);
    EXPECT_LT(p.position.y, 1.f) << "gravity did not pull";
}

TEST_F(Particles, TheFrameMovesThemOnGameTimeAndSwitchingOffClears) {
    e->emission.enabled = false;
    e->lifetime = 10.f;
    e->Emit(3);
    Engine::Time::SetTimeScale(0.f);
    world.RunFrame(0.1f);
    // The time scale is not part of this world, so it is put back before the checks.
    Engine::Time::SetTimeScale(1.f);
    EXPECT_FLOAT_EQ(e->particles()[0].age, 0.f) << "particles aged while the game was frozen";
    world.RunFrame(0.1f);
    EXPECT_NEAR(e->particles()[0].age, 0.1f, 1e-5f);
    e->gameObject().SetActive(false);
    e->gameObject().SetActive(true);
    EXPECT_TRUE(e->particles().empty());
}

}  // namespace
}  // namespace RenderTests
