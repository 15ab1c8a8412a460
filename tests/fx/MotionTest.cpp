// The camera follow, the avatar position handed to shaders, the flickering
// light and the floating props, frame by frame.
#include <gtest/gtest.h>

#include <cmath>

#include "FxFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/fx/CandleLevitate.h"
#include "game/fx/FloatingObjects.h"
#include "game/fx/NoiseLightIntensity.h"
#include "game/fx/ShaderLightByDistance.h"
#include "game/fx/TrackingCamera.h"

namespace {
using Engine::GameObject;
using Engine::Vector3;
using FxTest::WorldTest;

// Runs the motion components frame by frame and compares them with a formula, with their state a
// frame earlier, or with a second run. Objects are built and their fields set before the first
// frame, because the components find their target or base value as they start. Expected values use
// the clock as it reads after a frame, which has to be the time the component saw during it. The
// last part runs one scene at several frame lengths and compares where it ends. ExpectNear works
// axis by axis, so a failure shows which axis is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ------------------------------------------------------------ tracking camera

class TrackingCameraTest : public WorldTest {
protected:
    // "Environment" holds the avatar and the camera, as the Gameplay scene does.
    void Build(float smoothSpeed) {
        GameObject& environment = world.CreateGameObject("Environment");
        avatar = &world.CreateGameObject("Pipkin", &environment.transform());
        avatar->AddComponent<Ashgrove::Avatar::AvatarGeneralManager>();
        avatar->transform().SetPosition({2.f, 0.f, 3.f});
        // Made under the avatar's parent, since the tracking does not look beyond the camera's own
        // parent.
        camera = &world.CreateGameObject("Main Camera", &environment.transform());
        camera->transform().SetPosition({0.f, 10.f, -10.f});
        tracking = &camera->AddComponent<TrackingCamera>();
        tracking->smoothSpeed = smoothSpeed;
        tracking->offset = {0.f, 6.f, -4.f};
        // The two offsets serve different points: with the avatar at (2, 0, 3) the camera heads
        // for (2, 6, -1) but looks at (2, 0, 4).
        tracking->_focusOffset = {0.f, 0.f, 1.f};
    }
    // Worked out anew on each call, so after the avatar moves this is the new goal.
    Vector3 Goal() const { return avatar->transform().position() + tracking->offset; }
    Vector3 Focus() const { return avatar->transform().position() + tracking->_focusOffset; }
    // The camera's forward axis points at the focus point.
    void ExpectLooksAtFocus() const {
        // Measured from where the camera stands after the frame. This holds only if the camera
        // moves first and turns second; the other way round the axis would be aimed from the old
        // place.
        Vector3 toFocus = glm::normalize(Focus() - camera->transform().position());
        ExpectNear(camera->transform().forward(), toFocus, 1e-3f);
    }

    // These point at objects the world holds, and stay null until Build has run.
    GameObject* avatar = nullptr;
    GameObject* camera = nullptr;
    TrackingCamera* tracking = nullptr;
};

TEST_F(TrackingCameraTest, FindsTheAvatarBesideItBeforeTheFirstFrame) {
    Build(0.125f);
    // Adding the component does not yet fill the target; code that reads it has to wait for the
    // first frame.
    EXPECT_FALSE(tracking->target);
    Frame();
    EXPECT_EQ(tracking->target.get(), avatar);
}

TEST_F(TrackingCameraTest, AnAvatarOutsideTheCamerasParentIsNotFollowed) {
    // At a factor of 1 a single followed frame would carry the camera all the way, so standing
    // still cannot be mistaken for slow following.
    Build(1.f);
    GameObject& elsewhere = world.CreateGameObject("Elsewhere");
    // The avatar moves out before any frame has run, so it is already gone from "Environment" when
    // the search takes place.
    avatar->transform().SetParent(&elsewhere.transform());
    const Vector3 before = camera->transform().position();
    Frames(3);
    EXPECT_FALSE(tracking->target);
    ExpectNear(camera->transform().position(), before);
}

// Each frame the camera covers `smoothSpeed` (held within 0..1) of the way
// left to target + offset, so after n frames (1 - s)^n of it remains.
struct FollowCase {
    const char* name;
    float smoothSpeed;
    // The factor after holding smoothSpeed within 0..1: 3 becomes 1 and -2 becomes 0.
    float effective;
};

class FollowFactor : public TrackingCameraTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowFactor, CoversItsShareOfTheRemainingWayEveryFrame) {
    Build(GetParam().smoothSpeed);
    const Vector3 start = camera->transform().position();
    const float s = GetParam().effective;
    for (int n = 1; n <= 5; ++n) {
        Frame();
        // For s = 0.125 about 0.766 of the way is left after two frames. For s = 1 nothing is left
        // from the first frame on, and for s = 0 the camera stays at its start.
        const float remaining = std::pow(1.f - s, static_cast<float>(n));
        ExpectNear(camera->transform().position(), Goal() + (start - Goal()) * remaining);
        ExpectLooksAtFocus();
    }
}

INSTANTIATE_TEST_SUITE_P(Factors, FollowFactor,
                         ::testing::Values(FollowCase{"Default", 0.125f, 0.125f}, FollowCase{"Half", 0.5f, 0.5f},
                                           FollowCase{"Jumps", 1.f, 1.f}, FollowCase{"Still", 0.f, 0.f},
                                           FollowCase{"AboveOne", 3.f, 1.f}, FollowCase{"BelowZero", -2.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackingCameraTest, KeepsFollowingAMovingAvatar) {
    Build(1.f);
    Frame();
    avatar->transform().SetPosition({5.f, 0.f, 7.f});
    Frame();
    // The avatar's new place (5, 0, 7) plus the offset (0, 6, -4), reached in one frame at a
    // factor of 1.
    ExpectNear(camera->transform().position(), Vector3(5.f, 6.f, 3.f));
    ExpectLooksAtFocus();
}

TEST_F(TrackingCameraTest, AStillCameraStillTurnsToTheAvatar) {
    Build(0.f);
    Frame();
    avatar->transform().SetPosition({-3.f, 0.f, 9.f});
    Frame();
    ExpectNear(camera->transform().position(), Vector3(0.f, 10.f, -10.f));
    // The factor slows the move but not the turn: the camera stays put, yet its axis points at the
    // new focus (-3, 0, 10) within the same frame.
    ExpectLooksAtFocus();
}

// ------------------------------------------------------- shader light by distance

class ShaderLightTest : public WorldTest {
protected:
    // Shader globals do not belong to a world, so a position left by one test would still be there
    // for the test that expects none. They are cleared before and after each test.
    ShaderLightTest() { Engine::Shader::ClearGlobals(); }
    ~ShaderLightTest() override { Engine::Shader::ClearGlobals(); }
};

TEST_F(ShaderLightTest, HandsTheAvatarsWorldPositionToShadersEveryFrameWithWZero) {
    GameObject& environment = world.CreateGameObject("Environment");
    environment.transform().SetPosition({10.f, 0.f, 0.f});
    GameObject& avatar = world.CreateGameObject("Pipkin", &environment.transform());
    // Under a parent at x = 10 this local x of 1 is 11 in the world, so handing on the local
    // position would fail the check below.
    avatar.transform().SetLocalPosition({1.f, 2.f, 3.f});
    world.CreateGameObject("Lighting").AddComponent<ShaderLightByDistance>();

    Frame();
    EXPECT_EQ(Engine::Shader::GetGlobalVector("_AVATARposition"), Engine::Vector4(11.f, 2.f, 3.f, 0.f));
    avatar.transform().SetPosition({-4.f, 0.5f, 8.f});
    Frame();
    EXPECT_EQ(Engine::Shader::GetGlobalVector("_AVATARposition"), Engine::Vector4(-4.f, 0.5f, 8.f, 0.f));
}

TEST_F(ShaderLightTest, WithoutAnAvatarNothingIsHandedOn) {
    world.CreateGameObject("Lighting").AddComponent<ShaderLightByDistance>();
    Frames(2);
    // Asks whether the value was set at all, since a vector of zeros could also be a real
    // position.
    EXPECT_FALSE(Engine::Shader::HasGlobalVector("_AVATARposition"));
}

// ---------------------------------------------------------- noise light intensity

class NoiseLightTest : public WorldTest {
protected:
    Engine::Light& MakeLight(float intensity, float multiplier) {
        GameObject& go = world.CreateGameObject("Candle Light");
        auto& light = go.AddComponent<Engine::Light>();
        light.type = Engine::LightType::Point;
        light.intensity = intensity;
        go.AddComponent<NoiseLightIntensity>().multiplier = multiplier;
        return light;
    }
};

TEST_F(NoiseLightTest, FlickersBetweenItsBaseAndMultiplierAbove) {
    Engine::Light& light = MakeLight(2.f, 0.5f);
    Frame();
    // The base is kept apart from the light's own intensity, which is overwritten each frame.
    // Taking it from the light every time would pile noise upon noise.
    EXPECT_FLOAT_EQ(light.gameObject().GetComponent<NoiseLightIntensity>()->intensity, 2.f);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 1200; ++i) {
        Frame();
        // Read after the frame, so it is the time the component used. A reading from before would
        // lag by 1/60 s and miss the tight comparison.
        const float t = static_cast<float>(Clock());
        // Exactly the base plus the scaled noise at (t, t) of this frame's clock.
        ASSERT_FLOAT_EQ(light.intensity, 2.f + 0.5f * Engine::PerlinNoise(t, t)) << "frame " << i;
        low = std::min(low, light.intensity);
        high = std::max(high, light.intensity);
    }
    // The noise lies about in 0..1: a little slack either side, but it moves.
    EXPECT_GE(low, 2.f - 0.5f * 0.1f);
    EXPECT_LE(high, 2.f + 0.5f * 1.1f);
    // In numbers: the light may lie between 1.95 and 2.55 and has to swing by more than 0.1.
    EXPECT_GT(high - low, 0.5f * 0.2f);
}

TEST_F(NoiseLightTest, ANoughtMultiplierKeepsTheStartIntensity) {
    Engine::Light& light = MakeLight(1.3f, 0.f);
    for (int i = 0; i < 120; ++i) {
        Frame();
        ASSERT_FLOAT_EQ(light.intensity, 1.3f);
    }
}

TEST_F(NoiseLightTest, TheBaseIsTakenFromTheLightAsItStarts) {
    Engine::Light& light = MakeLight(1.f, 1.f);
    light.intensity = 4.f;  // changed before the first frame
    Frames(30);
    // The light held 1 when the component was added and 4 when it started; 4 as the base shows
    // that the value is read at the start.
    EXPECT_FLOAT_EQ(light.gameObject().GetComponent<NoiseLightIntensity>()->intensity, 4.f);
    // The noise may dip a little below 0, so with a multiplier of 1 the light gets a slack of 0.1
    // under its base.
    EXPECT_GE(light.intensity, 4.f - 0.1f);
}

// ------------------------------------------------------------ floating objects

class FloatingTest : public WorldTest {
protected:
    FloatingObjects& Make(float factor, float speed, bool rotate, float rotateSpeed) {
        GameObject& go = world.CreateGameObject("Leaf");
        go.transform().SetPosition({1.f, 2.f, 3.f});
        auto& f = go.AddComponent<FloatingObjects>();
        f.factor = factor;
        f.speed = speed;
        f.rotate = rotate;
        f.rotateSpeed = rotateSpeed;
        return f;
    }
};

TEST_F(FloatingTest, RisesByAPerFrameStepOfTheClocksSine) {
    FloatingObjects& f = Make(3.f, 2.f, false, 0.f);
    Engine::Transform& t = f.transform();
    for (int i = 0; i < 90; ++i) {
        // The height is a running sum of steps, not a direct function of the clock, so the test
        // compares the change over one frame.
        const Vector3 before = t.position();
        Frame();
        const float clock = static_cast<float>(Clock());
        // The 0.001 holds for a frame of 1/60 s. With a factor of 3 no step is larger than 0.003.
        const float step = 0.001f * 3.f * std::sin(clock * 2.f);
        ASSERT_NEAR(t.position().y - before.y, step, 1e-6f) << "frame " << i;
        ASSERT_FLOAT_EQ(t.position().x, 1.f);
        ASSERT_FLOAT_EQ(t.position().z, 3.f);
    }
}

TEST_F(FloatingTest, SwingsAboutTheExpectedHeightAtSixtyFrames) {
    // At 60 frames a second the swing is about 0.12 × factor / speed.
    FloatingObjects& f = Make(1.f, 1.f, false, 0.f);
    float low = 1e9f, high = -1e9f;
    // Eight seconds cover more than a full period, about 6.28 s at speed 1, so both the lowest and
    // the highest point are met.
    for (int i = 0; i < 60 * 8; ++i) {
        Frame();
        low = std::min(low, f.transform().position().y);
        high = std::max(high, f.transform().position().y);
    }
    // Sixty steps a second of 0.001 × sin(t) add up to about 0.06 × (1 - cos t), which runs from 0
    // to 0.12.
    EXPECT_NEAR(high - low, 0.12f, 0.01f);
}

TEST_F(FloatingTest, WithoutRotateTheRotationNeverChanges) {
    // The rotate speed is 5 here, but it must have no effect while rotate is off.
    FloatingObjects& f = Make(1.f, 1.f, false, 5.f);
    f.transform().SetRotation(Engine::EulerDegrees(10.f, 20.f, 30.f));
    const Engine::Quaternion start = f.transform().rotation();
    Frames(100);
    EXPECT_EQ(f.transform().rotation(), start);
}

TEST_F(FloatingTest, RotateTurnsAboutTheVerticalAxisByItsDegreesPerFrame) {
    // A factor of 0 stops the bobbing, which leaves the turn alone: 60 frames of 1.5 degrees.
    FloatingObjects& f = Make(0.f, 1.f, true, 1.5f);
    f.transform().SetRotation(Engine::EulerDegrees(20.f, 0.f, 0.f));
    const Vector3 tiltedUp = f.transform().up();
    Frames(60);  // 90 degrees
    // The turn stands on the left, so it goes about the world's vertical. On the right it would go
    // about the prop's own tilted axis, and the forward axis would end elsewhere.
    const Engine::Quaternion expected = glm::angleAxis(glm::radians(90.f), Vector3(0.f, 1.f, 0.f)) *
                                        Engine::Quaternion(Engine::EulerDegrees(20.f, 0.f, 0.f));
    ExpectNear(f.transform().forward(), expected * Vector3(0.f, 0.f, 1.f), 1e-3f);
    // The tilt stays: the up axis only swung around the vertical.
    EXPECT_NEAR(f.transform().up().y, tiltedUp.y, 1e-4f);
}

// -------------------------------------------------------------- candle levitate

TEST_F(WorldTest, CandleMovesUpAndDownAroundItsStartKeepingXAndZ) {
    GameObject& parent = world.CreateGameObject("Decorations");
    // With the parent at y = 5, mixing up world and local height would put the candle off by 5.
    parent.transform().SetPosition({0.f, 5.f, 0.f});
    GameObject& candle = world.CreateGameObject("Floating Candle", &parent.transform());
    candle.transform().SetLocalPosition({2.f, 0.3f, -1.f});
    auto& levitate = candle.AddComponent<CandleLevitate>();
    EXPECT_FLOAT_EQ(levitate._multiplier, 0.15f);
    levitate._multiplier = 0.2f;
    float low = 1e9f, high = -1e9f;
    // Seven seconds, a little more than the 2π seconds of one swing, so both ends are reached.
    for (int i = 0; i < 60 * 7; ++i) {
        Frame();
        const float clock = static_cast<float>(Clock());
        const Vector3 p = candle.transform().localPosition();
        // The height is set afresh from the start height each frame, so unlike the floating prop's
        // it does not depend on the steps before.
        ASSERT_NEAR(p.y, 0.3f + 0.2f * std::sin(clock), 1e-5f);
        ASSERT_FLOAT_EQ(p.x, 2.f);
        ASSERT_FLOAT_EQ(p.z, -1.f);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    // The stored start is the local position; in the world the candle starts at y = 5.3.
    ExpectNear(levitate.initialPosition(), Vector3(2.f, 0.3f, -1.f));
    // A full swing within 2π seconds, about the start height.
    EXPECT_NEAR(high, 0.5f, 1e-3f);
    EXPECT_NEAR(low, 0.1f, 1e-3f);
}

// ------------------------------------------------ the same motion at any rate

// Two seconds of a camera following and a prop floating and spinning, run at
// one frame rate, end where they end at 60 frames a second.
struct MotionAtRate {
    Vector3 camera;
    Vector3 prop;
    Vector3 propForward;
};

// Each call builds a world of its own, so two runs in one test share neither clock nor objects.
// The smooth speed is not set, so the camera runs at the component's default.
MotionAtRate RunMotion(float frameTime) {
    // The tests that call this do not use WorldTest, whose constructor otherwise turns the echo
    // off.
    Engine::Log::SetEchoToStderr(false);
    Engine::World world;
    GameObject& environment = world.CreateGameObject("Environment");
    GameObject& avatar = world.CreateGameObject("Pipkin", &environment.transform());
    avatar.AddComponent<Ashgrove::Avatar::AvatarGeneralManager>();
    avatar.transform().SetPosition({2.f, 0.f, 3.f});
    GameObject& camera = world.CreateGameObject("Main Camera", &environment.transform());
    camera.transform().SetPosition({0.f, 10.f, -10.f});
    auto& tracking = camera.AddComponent<TrackingCamera>();
    tracking.offset = {0.f, 6.f, -4.f};
    GameObject& prop = world.CreateGameObject("Leaf");
    prop.transform().SetPosition({1.f, 2.f, 3.f});
    auto& floating = prop.AddComponent<FloatingObjects>();
    floating.factor = 4.f;
    floating.speed = 2.5f;
    floating.rotate = true;
    floating.rotateSpeed = 1.2f;
    // Rounded, because the float division may land just under a whole number, and a plain cast
    // would then drop a frame.
    const int frames = static_cast<int>(std::lround(2.0 / frameTime));
    // The avatar steps aside after frame number frames / 2 has run, so one frame past the first
    // second: at 61/60 s with 120 frames, at 21/20 s with 40. The time left lets the camera close
    // in on its goal, which keeps that difference within the tolerance.
    for (int i = 0; i < frames; ++i) {
        world.RunFrame(frameTime);
        // Halfway the avatar steps aside; the camera glides after it.
        if (i == frames / 2) avatar.transform().SetPosition({5.f, 0.f, 7.f});
    }
    return {camera.transform().position(), prop.transform().position(), prop.transform().forward()};
}

struct RateCase {
    const char* name;
    float frameTime;
};

class MotionRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(MotionRate, EndsWhereSixtyFramesASecondEnd) {
    // The reference is computed and not stored, so a change that alters the motion alike at all
    // rates passes here. The turn is pinned to a fixed number in the test at the end.
    const MotionAtRate reference = RunMotion(1.f / 60.f);
    const MotionAtRate m = RunMotion(GetParam().frameTime);
    // The camera covers its share of the way in time, whatever the frames.
    ExpectNear(m.camera, reference.camera, 0.01f);
    // The bob sums sine steps: the sum of a coarser rate strays a little.
    ExpectNear(m.prop, reference.prop, 0.01f);
    // 1.2 degrees a sixtieth of a second: 144 degrees in two seconds.
    ExpectNear(m.propForward, reference.propForward, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Rates, MotionRate,
                         ::testing::Values(RateCase{"Fps240", 1.f / 240.f}, RateCase{"Fps120", 1.f / 120.f},
                                           RateCase{"Fps30", 1.f / 30.f}, RateCase{"Fps20", 1.f / 20.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MotionAtSixty, ThePropTurnsByItsDegreesEverySixtiethOfASecond) {
    const MotionAtRate m = RunMotion(1.f / 60.f);
    // The prop starts unturned with its forward axis along z, and 120 frames of 1.2 degrees make
    // 144.
    const Vector3 expected = glm::angleAxis(glm::radians(144.f), Vector3(0.f, 1.f, 0.f)) * Vector3(0.f, 0.f, 1.f);
    ExpectNear(m.propForward, expected, 1e-3f);
}

}  // namespace
