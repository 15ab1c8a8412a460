// The post-processing volume drives the renderer's bloom and exposure while
// it is enabled, blended by its weight, and gives them back when it goes; its
// holder finds it before the first frame.
#include <gtest/gtest.h>

#include "FxFixture.h"
#include "engine/render/RenderSettings.h"
#include "game/fx/PostProcessVolume.h"
#include "game/fx/PostprocesingConfig.h"

namespace {
using Engine::RenderSettings;

// Watches the static render settings that a post-processing volume writes while it is enabled. The
// fixture puts known values in before each test, and Volume builds a volume whose own values all
// differ from them. The tests then run a frame, switch the volume or its fields, and read the
// settings to see whose values are in force.
class PostProcessTest : public FxTest::WorldTest {
protected:
    PostProcessTest() {
        RenderSettings::bloomIntensity = 0.4f;
        RenderSettings::bloomThreshold = 1.f;
        RenderSettings::exposure = 1.f;
    }
    ~PostProcessTest() override {
        RenderSettings::bloomIntensity = 0.55f;
        RenderSettings::bloomThreshold = 1.f;
        RenderSettings::exposure = 1.f;
    }
    PostProcessVolume& Volume(float weight) {
        Engine::GameObject& go = world.CreateGameObject("PostProcessing");
        // The batch ends when this function returns, so the caller gets a volume that is already
        // enabled with its fields set.
        Engine::World::BuildBatch batch(world);  // fields first, then OnEnable
        auto& v = go.AddComponent<PostProcessVolume>();
        v.weight = weight;
        v.bloomIntensity = 1.2f;
        v.bloomThreshold = 0.8f;
        v.exposure = 1.5f;
        return v;
    }
};

struct WeightCase {
    const char* name;
    float weight;
    // Old value plus weight times the difference, with the weight held to 1 at most. At 0.5 bloom
    // is 0.4 + 0.5 × 0.8 = 0.8 and the threshold 1 - 0.5 × 0.2 = 0.9.
    float bloom, threshold, exposure;
};

class VolumeWeight : public PostProcessTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(VolumeWeight, BlendsFromWhatWasInForce) {
    Volume(GetParam().weight);
    Frame();
    EXPECT_FLOAT_EQ(RenderSettings::bloomIntensity, GetParam().bloom);
    EXPECT_FLOAT_EQ(RenderSettings::bloomThreshold, GetParam().threshold);
    EXPECT_FLOAT_EQ(RenderSettings::exposure, GetParam().exposure);
}

INSTANTIATE_TEST_SUITE_P(Weights, VolumeWeight,
                         ::testing::Values(WeightCase{"Full", 1.f, 1.2f, 0.8f, 1.5f},
                                           WeightCase{"None", 0.f, 0.4f, 1.f, 1.f},
                                           WeightCase{"Half", 0.5f, 0.8f, 0.9f, 1.25f},
                                           WeightCase{"AboveOneCountsAsFull", 4.f, 1.2f, 0.8f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostProcessTest, DisablingOrLeavingHandsTheSettingsBack) {
    PostProcessVolume& v = Volume(1.f);
    Frame();
    EXPECT_FLOAT_EQ(RenderSettings::exposure, 1.5f);
    // No frame runs before the checks, so switching off must itself write the old values back.
    v.SetEnabled(false);
    EXPECT_FLOAT_EQ(RenderSettings::bloomIntensity, 0.4f);
    EXPECT_FLOAT_EQ(RenderSettings::exposure, 1.f);
    v.SetEnabled(true);
    v.exposure = 2.f;  // changed while in force: seen the next frame
    Frame();
    EXPECT_FLOAT_EQ(RenderSettings::exposure, 2.f);
    world.Destroy(&v.gameObject());
    // After Destroy the settings are checked only once a frame has passed, unlike after disabling.
    Frame();
    EXPECT_FLOAT_EQ(RenderSettings::exposure, 1.f);
}

TEST_F(PostProcessTest, ALocalVolumeLeavesTheViewAlone) {
    PostProcessVolume& v = Volume(1.f);
    // Volume has already enabled it as a global one. Switching it off first hands the settings
    // back, and switching it on again lets it start as a local one.
    v.SetEnabled(false);
    v.isGlobal = false;
    v.SetEnabled(true);
    Frame();
    EXPECT_FLOAT_EQ(RenderSettings::bloomIntensity, 0.4f);
    EXPECT_FLOAT_EQ(RenderSettings::exposure, 1.f);
}

TEST_F(PostProcessTest, TheConfigHoldsTheVolumeOfItsObject) {
    PostProcessVolume& v = Volume(1.f);
    auto& config = v.gameObject().AddComponent<Ashgrove::Utilities::PostprocesingConfig>();
    auto& elsewhere = world.CreateGameObject("Other").AddComponent<Ashgrove::Utilities::PostprocesingConfig>();
    EXPECT_FLOAT_EQ(Ashgrove::Utilities::PostprocesingConfig::WebGLintensity, 0.01f);
    Frame();
    EXPECT_EQ(config.volume(), &v);
    // The search stays on the config's own object: another volume exists in this world, yet this
    // one finds none.
    EXPECT_EQ(elsewhere.volume(), nullptr);
}

}  // namespace
