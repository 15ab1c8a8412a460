// The live virtual camera and the brain that moves the main camera to it.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"

namespace RenderTests {
namespace {
using Engine::Vector3;
using Engine::VirtualCamera;

// A blend time of one second lets the seconds given to Step be read as the fraction of a blend.
// The camera's own pose, at height 10 with a field of view of 60, is what the view falls back to.
class VirtualCameras : public RenderWorld {
protected:
    // The base SetUp has to run first, because it creates the camera that the brain is attached
    // to.
    void SetUp() override {
        RenderWorld::SetUp();
        brain = &camera->gameObject().AddComponent<Engine::CameraBrain>();
        brain->blendTime = 1.f;
        camera->transform().SetPosition({0, 10, 0});
    }
    VirtualCamera& Make(const char* name, int priority, Vector3 at, float fov = 40.f) {
        Engine::GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(at);
        auto& v = go.AddComponent<VirtualCamera>();
        v.SetPriority(priority);
        v.fieldOfView = fov;
        return v;
    }
    // What the camera shows, not where its own behaviours put it.
    Vector3 CameraAt() const { return camera->viewPose().position; }
    Engine::CameraBrain* brain = nullptr;
};

// `win` and `over` both end up at 100, and the later SetPriority call decides between them.
// Lowering `over` and then switching `win` off hands the view down step by step to `level`.
TEST_F(VirtualCameras, HighestPriorityIsLiveAndTheLastRaisedWinsATie) {
    EXPECT_EQ(VirtualCamera::Live(world), nullptr);
    VirtualCamera& level = Make("level", 10, {});
    VirtualCamera& win = Make("win", 1, {});
    VirtualCamera& over = Make("game over", 1, {});
    EXPECT_EQ(VirtualCamera::Live(world), &level);
    win.SetPriority(100);
    EXPECT_EQ(VirtualCamera::Live(world), &win);
    over.SetPriority(100);
    EXPECT_EQ(VirtualCamera::Live(world), &over) << "the camera raised last should win the tie";
    over.SetPriority(1);
    EXPECT_EQ(VirtualCamera::Live(world), &win);
    win.gameObject().SetActive(false);
    EXPECT_EQ(VirtualCamera::Live(world), &level);

    Engine::World other;
    Engine::GameObject& go = other.CreateGameObject("elsewhere");
    go.AddComponent<VirtualCamera>().SetPriority(1000);
    EXPECT_EQ(VirtualCamera::Live(world), &level) << "a camera of another world took over";
}

// The very first step has no earlier view to blend from. Had it blended, 0.016 of a second would
// have left the camera close to height 10 instead of at 5.
TEST_F(VirtualCameras, AVirtualCameraPresentAtTheStartCuts) {
    Make("level", 10, {0, 5, -5}, 50.f);
    brain->Step(0.016f);
    EXPECT_EQ(CameraAt(), Vector3(0, 5, -5));
    EXPECT_FLOAT_EQ(camera->viewPose().fieldOfView, 50.f);
    EXPECT_FALSE(brain->blending());
    // The camera's own transform is left to its own behaviours.
    EXPECT_EQ(camera->transform().position(), Vector3(0, 10, 0));
}

// One blend is followed by its elapsed time: 0.5 s is the midpoint, 0.75 s lies between there and
// the end, and 1.05 s is past the end. The way back is checked the same way, and when it finishes
// the view override is gone.
TEST_F(VirtualCameras, TheViewBlendsToARaisedCameraAndBackWhenItIsLowered) {
    brain->Step(0.016f);
    EXPECT_EQ(CameraAt(), Vector3(0, 10, 0)) << "with no virtual camera the camera shows its own pose";
    EXPECT_FALSE(camera->hasViewOverride());

    VirtualCamera& over = Make("game over", 1, {4, 10, 0}, 30.f);
    brain->Step(0.016f);
    EXPECT_EQ(CameraAt(), Vector3(0, 10, 0)) << "priority 1 is below the camera's own pose";

    over.SetPriority(100);
    // This step both notices the new live camera and advances the blend by half: x goes from 0
    // toward 4 and reaches 2, the field of view from 60 toward 30 and reaches 45.
    brain->Step(0.5f);
    EXPECT_TRUE(brain->blending());
    // Half way in time is half way in space for an ease in and out.
    EXPECT_NEAR(CameraAt().x, 2.f, 1e-4f);
    EXPECT_NEAR(camera->viewPose().fieldOfView, (30.f + 60.f) * 0.5f, 1e-4f);
    brain->Step(0.25f);
    EXPECT_GT(CameraAt().x, 2.f);
    EXPECT_LT(CameraAt().x, 4.f);
    brain->Step(0.3f);
    EXPECT_FALSE(brain->blending());
    EXPECT_NEAR(CameraAt().x, 4.f, 1e-5f);
    // The live camera moving is followed at once.
    over.transform().SetPosition({6, 10, 0});
    brain->Step(0.016f);
    EXPECT_NEAR(CameraAt().x, 6.f, 1e-5f);

    // Meanwhile the camera's own behaviour moved it; lowering the game-over
    // camera blends back to where that behaviour has it now.
    camera->transform().SetPosition({-2, 10, 0});
    over.SetPriority(1);
    // Half way from the followed camera at 6 to the camera's own new place at -2 is (6 - 2) / 2 =
    // 2. A blend back to the old place at 0 would show 3.
    brain->Step(0.5f);
    EXPECT_NEAR(CameraAt().x, 2.f, 1e-4f);
    brain->Step(0.6f);
    EXPECT_NEAR(CameraAt().x, -2.f, 1e-5f);
    EXPECT_FALSE(camera->hasViewOverride());
    EXPECT_FLOAT_EQ(camera->viewPose().fieldOfView, 60.f);
}

TEST_F(VirtualCameras, ABlendInterruptedStartsFromWhereTheViewIs) {
    Make("level", 10, {0, 0, 0});
    brain->Step(0.016f);
    ASSERT_EQ(CameraAt(), Vector3(0, 0, 0));
    VirtualCamera& a = Make("a", 50, {10, 0, 0});
    brain->Step(0.5f);  // half way to a: x = 5
    ASSERT_NEAR(CameraAt().x, 5.f, 1e-4f);
    a.SetPriority(1);  // back to level mid-blend
    // The new blend runs from x = 5 to level at 0, so half of it gives 2.5. Starting from a's own
    // place at 10 would give 5.
    brain->Step(0.5f);
    EXPECT_NEAR(CameraAt().x, 2.5f, 1e-4f) << "the blend back did not start from the view of the moment";
}

// The first frame lets the brain settle on `level`, so the second camera is reached by a blend and
// not by the opening cut. Ninety frames of 1/60 make 1.5 s of real time, enough for the one-second
// blend; on game time, scaled to 0, the view would still be at x = 0.
TEST_F(VirtualCameras, BlendsRunOnRealTimeWhileTheGameIsFrozen) {
    Make("level", 10, {0, 0, 0});
    world.RunFrame(1.f / 60.f);
    Make("game over", 100, {8, 0, 0});
    Engine::Time::SetTimeScale(0.f);
    for (int i = 0; i < 90; ++i) world.RunFrame(1.f / 60.f);
    // Set back before the check, since the scale would otherwise carry over into other tests.
    Engine::Time::SetTimeScale(1.f);
    EXPECT_NEAR(CameraAt().x, 8.f, 1e-4f);
}

// Factors of -1 and 2 are clamped to 0 and 1, so the ends compare exactly. Pose a has no rotation,
// so the angle of the middle rotation is the turn made so far: half of 90 degrees.
TEST(CameraPoses, BlendEndsExactlyAndIsClamped) {
    Engine::CameraPose a, b;
    a.position = {0, 0, 0};
    b.position = {2, 4, 6};
    a.rotation = Engine::EulerDegrees(0, 0, 0);
    b.rotation = Engine::EulerDegrees(0, 90, 0);
    a.fieldOfView = 60.f;
    b.fieldOfView = 30.f;
    Engine::CameraPose at0 = Engine::BlendPoses(a, b, -1.f), at1 = Engine::BlendPoses(a, b, 2.f);
    EXPECT_EQ(at0.position, a.position);
    EXPECT_EQ(at1.position, b.position);
    EXPECT_FLOAT_EQ(at1.fieldOfView, 30.f);
    Engine::CameraPose mid = Engine::BlendPoses(a, b, 0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(mid.rotation)), 45.f, 1e-3f);
}

}  // namespace
}  // namespace RenderTests
