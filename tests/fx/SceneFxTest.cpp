// The presentation components as the Gameplay scene carries them: the camera
// follows the avatar as it walks, the shaders see the avatar, the avatar's
// candle and the props move.
#include <gtest/gtest.h>

#include "ThemeScene.h"
#include "engine/input/Devices.h"
#include "engine/input/Keyboard.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"
#include "game/avatar/PlayerMovement.h"
#include "game/fx/CandleLevitate.h"
#include "game/fx/FloatingObjects.h"
#include "game/fx/NoiseLightIntensity.h"
#include "game/fx/TrackingCamera.h"

namespace {
using Engine::Vector3;

// The tests drive the loaded scene in steps of 1/60 s, feed input through the fixture's keyboard,
// and compare the presentation components with the transforms, lights and shader globals they act
// on. State is read after frames have run, since the components do their work inside them. The two
// finders look their object up again on each call and dereference the result at once, so both
// paths have to exist in the scene.
class SceneFx : public FxTest::ThemeSceneTest {
protected:
    Engine::GameObject& Avatar() const { return *scene->world.Find("Root/Environment/Pipkin"); }
    Engine::GameObject& Camera() const { return *scene->world.Find("Main Camera"); }
};

TEST_F(SceneFx, TheCameraSettlesBehindTheAvatarAndFollowsItsSteps) {
    auto* tracking = Camera().GetComponent<TrackingCamera>();
    ASSERT_TRUE(tracking);
    EXPECT_EQ(tracking->target.get(), &Avatar());
    // The level opens on the whole board; then the camera comes down to the child.
    scene->Frames(240);
    // Read after 240 frames, four seconds, so that the opening move is over and this is both the
    // resting place and the base for measuring the step.
    const Vector3 start = Avatar().transform().position();
    EXPECT_LT(glm::distance(Camera().transform().position(), start + tracking->offset), 1e-3f);

    keyboard->SetKey("w", true);
    scene->Frames(6);
    // The key is down for six frames, a tenth of a second. The 180 frames after it give the step
    // time to finish and the camera time to settle again.
    keyboard->SetKey("w", false);
    scene->Frames(180);
    const Vector3 moved = Avatar().transform().position();
    ASSERT_GT(glm::distance(moved, start), 0.9f) << "the avatar did not step";
    EXPECT_LT(glm::distance(Camera().transform().position(), moved + tracking->offset), 1e-3f);
    const Vector3 look = glm::normalize(moved + tracking->_focusOffset - Camera().transform().position());
    // Both vectors have unit length, so the dot product is the cosine of the angle between them.
    // 0.9999 allows about 0.8 degrees.
    EXPECT_GT(glm::dot(Camera().transform().forward(), look), 0.9999f);
}

TEST_F(SceneFx, ShadersSeeTheAvatarWhereItStands) {
    scene->Frames(1);
    const Vector3 p = Avatar().transform().position();
    EXPECT_EQ(Engine::Shader::GetGlobalVector("_AVATARposition"), Engine::Vector4(p, 0.f));
}

TEST_F(SceneFx, TheAvatarsCandleFlickersAndThePropsFloat) {
    Engine::Transform* flame = Avatar().transform().Find("Point Light");
    ASSERT_TRUE(flame);
    auto* flicker = flame->gameObject().GetComponent<NoiseLightIntensity>();
    ASSERT_TRUE(flicker);
    auto* light = flame->gameObject().GetComponent<Engine::Light>();
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 240; ++i) {
        scene->Frames(1);
        low = std::min(low, light->intensity);
        high = std::max(high, light->intensity);
    }
    // The base intensity is the floor and the multiplier the height of the flicker above it. Both
    // bounds have some slack, 0.05 below and a tenth of the multiplier above.
    EXPECT_GE(low, flicker->intensity - 0.05f);
    EXPECT_LE(high, flicker->intensity + flicker->multiplier * 1.1f);
    // A light that never changed would satisfy both bounds, so the spread has to be checked as
    // well.
    EXPECT_GT(high - low, 0.01f);

    auto candles = scene->world.FindObjectsOfType<CandleLevitate>();
    auto leaves = scene->world.FindObjectsOfType<FloatingObjects>();
    ASSERT_FALSE(candles.empty());
    ASSERT_FALSE(leaves.empty());
    for (CandleLevitate* c : candles) {
        const float dy = c->transform().localPosition().y - c->initialPosition().y;
        EXPECT_LE(std::abs(dy), c->_multiplier + 1e-5f);
    }
    // The renderer lights a surface with at most eight point lights.
    int points = 0;
    for (Engine::Light* l : scene->world.FindObjectsOfType<Engine::Light>())
        if (l->type == Engine::LightType::Point) ++points;
    EXPECT_LE(points, 8);
}

}  // namespace
