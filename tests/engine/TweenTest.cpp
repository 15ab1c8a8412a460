/*
 * Steps a real world at 60 frames a second and watches plain local variables that tweens read and
 * write through captured lambdas. A test starts its tweens through world.tweens(), lets RunFor
 * advance the frames, then compares the variable with where it should stand. The address passed
 * first is the key that KillTarget looks tweens up by.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

using namespace Engine;

namespace {
// Adding 0.5 before the cut to int rounds to the nearest frame, so a product just under a whole
// number loses none: 0.25 s gives 15 frames.
void RunFor(World& world, float seconds) {
    for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i) world.RunFrame(1.f / 60.f);
}
}  // namespace

TEST(Tweens, ReachTheEndAndCompleteOnce) {
    World world;
    float v = 2.f;
    int completed = 0;
    TweenHandle h = world.tweens().To<float>(&v, [&] { return v; }, [&](float x) { v = x; }, 10.f, 0.5f);
    // Linear makes the midpoint predictable: after 0.25 of 0.5 s, 2 + 8 * 0.5 = 6. One frame moves
    // the value by about 0.27, which the 0.3 tolerance covers.
    world.tweens().Get(h)->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    RunFor(world, 0.25f);
    EXPECT_NEAR(v, 6.f, 0.3f);
    RunFor(world, 0.5f);
    EXPECT_FLOAT_EQ(v, 10.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(world.tweens().IsActive(h));
}

TEST(Tweens, ScaledByDefaultRealOnRequest) {
    World world;
    float scaled = 0.f, real = 0.f;
    world.tweens().To<float>(&scaled, [&] { return scaled; }, [&](float x) { scaled = x; }, 1.f, 0.5f);
    TweenHandle r = world.tweens().To<float>(&real, [&] { return real; }, [&](float x) { real = x; }, 1.f, 0.5f);
    world.tweens().Get(r)->SetUpdate(true);
    // The scale is global, so it goes back to 1 before the checks and later tests do not inherit a
    // stopped clock.
    Time::SetTimeScale(0.f);
    RunFor(world, 1.f);
    Time::SetTimeScale(1.f);
    EXPECT_FLOAT_EQ(scaled, 0.f);
    EXPECT_FLOAT_EQ(real, 1.f);
}

TEST(Tweens, KillTargetStopsWithoutCompleting) {
    World world;
    Color c(1.f, 1.f, 1.f, 1.f);
    int completed = 0;
    TweenHandle h = world.tweens().To<Color>(&c, [&] { return c; }, [&](Color x) { c = x; }, Color(0.f), 1.f);
    world.tweens().Get(h)->OnComplete([&] { ++completed; });
    RunFor(world, 0.2f);
    const Color mid = c;
    EXPECT_EQ(world.tweens().KillTarget(&c), 1);
    RunFor(world, 2.f);
    EXPECT_EQ(c, mid);
    EXPECT_EQ(completed, 0);
}

TEST(Tweens, BlendableChangesOnOneTargetAddUp) {
    World world;
    Color c(0.f, 0.f, 0.f, 1.f);
    auto get = [&] { return c; };
    auto set = [&](Color x) { c = x; };
    world.tweens().BlendableTo<Color>(&c, get, set, Color(1.f, 0.f, 0.f, 1.f), 0.5f);
    world.tweens().BlendableTo<Color>(&c, get, set, Color(0.f, 1.f, 0.f, 1.f), 0.5f);
    RunFor(world, 1.f);
    // Each added its own change, measured from where it began.
    EXPECT_NEAR(c.r, 1.f, 1e-4f);
    EXPECT_NEAR(c.g, 1.f, 1e-4f);
    EXPECT_NEAR(c.a, 1.f, 1e-4f);
}

TEST(Tweens, PunchSpringsBackToWhereItBegan) {
    World world;
    Vector3 scale(1.f);
    float furthest = 0.f;
    world.tweens().Punch(&scale, [&] { return scale; },
                         [&](Vector3 s) {
                             scale = s;
                             // The final value alone would also be 1 for a punch that never moved.
                             furthest = std::max(furthest, std::abs(s.x - 1.f));
                         },
                         Vector3(0.5f), 0.4f, 5, 0.5f);
    RunFor(world, 0.6f);
    EXPECT_GT(furthest, 0.2f);
    EXPECT_NEAR(scale.x, 1.f, 1e-4f);
}
