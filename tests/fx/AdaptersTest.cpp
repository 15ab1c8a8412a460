// The fixed canvas scale with its log line, and the hidden click trigger.
#include <gtest/gtest.h>

#include <algorithm>

#include "FxFixture.h"
#include "engine/ui/Canvas.h"
#include "game/fx/ClickCheats.h"
#include "game/fx/WebGLCanvasScaler.h"

namespace {
using FxTest::WorldTest;

// Drives two small components through a bare world and reads back their public fields. The scaler
// tests put WebGLCanvasScaler beside a CanvasScaler on one object, run a frame so that its
// start-up code can act, and compare the scale factor and the captured log text. The click tests
// write or advance the world's clock, call ClickButton directly and count the raised events
// through a listener that adds to a local variable.
TEST_F(WorldTest, CanvasScalerIsFixedToTheMobileFactorBeforeTheFirstFrame) {
    Engine::LogCapture log;
    Engine::GameObject& go = world.CreateGameObject("Canvas");
    go.AddComponent<Engine::Canvas>();
    auto& scaler = go.AddComponent<Engine::CanvasScaler>();
    scaler.uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    auto& web = go.AddComponent<WebGLCanvasScaler>();
    EXPECT_FLOAT_EQ(web.webScaleFactor, 0.29f);
    EXPECT_FLOAT_EQ(web.mobileScaleFactor, 0.29f);
    Frame();
    EXPECT_EQ(scaler.uiScaleMode, Engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    EXPECT_FLOAT_EQ(scaler.scaleFactor, 0.29f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, "Canvas scaler set to: 0.29");
}

struct ScaleCase {
    float factor;
    const char* line;
};

class CanvasScaleLine : public WorldTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleLine, TheFactorIsLoggedInItsShortestForm) {
    Engine::GameObject& go = world.CreateGameObject("Canvas");
    auto& scaler = go.AddComponent<Engine::CanvasScaler>();
    auto& web = go.AddComponent<WebGLCanvasScaler>();
    Frame();
    // The capture opens only after the first frame, so the line that start-up logs for 0.29 stays
    // out and the one-element comparison below sees just the explicit call.
    Engine::LogCapture log;
    web.SetWebGLCanvasSize(GetParam().factor);
    EXPECT_FLOAT_EQ(scaler.scaleFactor, GetParam().factor);
    ASSERT_EQ(log.Texts(), std::vector<std::string>{GetParam().line});
}

INSTANTIATE_TEST_SUITE_P(Factors, CanvasScaleLine,
                         ::testing::Values(ScaleCase{1.f, "Canvas scaler set to: 1"},
                                           ScaleCase{1.5f, "Canvas scaler set to: 1.5"},
                                           ScaleCase{0.1f, "Canvas scaler set to: 0.1"},
                                           ScaleCase{0.333f, "Canvas scaler set to: 0.333"},
                                           ScaleCase{2.25f, "Canvas scaler set to: 2.25"}),
                         [](const auto& info) {
                             // "Factor1_5" from the line that ends in "1.5".
                             const std::string line = info.param.line;
                             // Takes what follows the last space: "Canvas scaler set to: 0.333"
                             // gives "0.333" and in the end "Factor0_333".
                             std::string name = "Factor" + line.substr(line.rfind(' ') + 1);
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the dot has to go.
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// Clicks at given game-clock times; after each, how many times the event has
// been raised and what the counter holds.
struct ClickRun {
    const char* name;
    std::vector<double> times;
    // Entry i of this list and the next is checked after click i. Both need as many entries as
    // times, because the loop indexes them without a bounds check.
    std::vector<int> raisedAfter;
    std::vector<int> counterAfter;
};

class ClickSequence : public WorldTest, public ::testing::WithParamInterface<ClickRun> {};

// A gap above 0.3 s sets the counter back to 1 and a shorter one adds to it. In AGapStartsAgain
// the step from 0.2 to 0.6 is 0.4 s, so the counter runs 1, 2, 1, 2, 3 and never reaches the four
// that raise.
TEST_P(ClickSequence, CountsQuickClicksAndRaisesFromTheFourthOn) {
    auto& cheats = world.CreateGameObject("Logo").AddComponent<ClickCheats>();
    int raised = 0;
    cheats.OnCheatCalled.AddListener([&] { ++raised; });
    const ClickRun& run = GetParam();
    for (size_t i = 0; i < run.times.size(); ++i) {
        // The clock is written directly and no frame runs, so the gaps are just those of the list.
        world.time().time = run.times[i];
        cheats.ClickButton();
        EXPECT_EQ(raised, run.raisedAfter[i]) << "click " << i << " at " << run.times[i];
        EXPECT_EQ(cheats.clickCounter, run.counterAfter[i]) << "click " << i;
        // Slow clicks are stored too: each gap is measured from the click before, not from the
        // start of a run.
        EXPECT_FLOAT_EQ(cheats.lastClick, static_cast<float>(run.times[i]));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ClickSequence,
    ::testing::Values(ClickRun{"FourQuickThenAFifth", {0.0, 0.2, 0.4, 0.6, 0.8}, {0, 0, 0, 1, 2}, {1, 2, 3, 4, 5}},
                      ClickRun{"AGapStartsAgain", {0.0, 0.2, 0.6, 0.7, 0.8}, {0, 0, 0, 0, 0}, {1, 2, 1, 2, 3}},
                      ClickRun{"FirstClickLateInTheGame", {12.5, 12.7, 12.9, 13.1}, {0, 0, 0, 1}, {1, 2, 3, 4}},
                      ClickRun{"SlowClicksNeverRaise", {1.0, 1.5, 2.0, 2.5, 3.0}, {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}},
                      // A frozen clock makes every click a quick one.
                      ClickRun{"FrozenClock", {5.0, 5.0, 5.0, 5.0, 5.0}, {0, 0, 0, 1, 2}, {1, 2, 3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTest, ClickCheatsStartsWithItsDefaults) {
    auto& cheats = world.CreateGameObject("Logo").AddComponent<ClickCheats>();
    // The click lists above are worked out from this default and the next, so changing either one
    // shifts which click raises first.
    EXPECT_FLOAT_EQ(cheats.clickEvery, 0.3f);
    EXPECT_EQ(cheats.clicksToStart, 4);
    EXPECT_FLOAT_EQ(cheats.lastClick, 0.f);
    EXPECT_EQ(cheats.clickCounter, 0);
}

TEST_F(WorldTest, ClickCheatsRunsOnTheGameClockAcrossFrames) {
    auto& cheats = world.CreateGameObject("Logo").AddComponent<ClickCheats>();
    int raised = 0;
    cheats.OnCheatCalled.AddListener([&] { ++raised; });
    Frames(60);
    for (int i = 0; i < 4; ++i) {
        cheats.ClickButton();
        // This gap is under the limit of 0.3 s, so the counter climbs to 4 and only the last of
        // these clicks raises.
        Frames(12);  // 0.2 s
    }
    EXPECT_EQ(raised, 1);
    Engine::Time::SetTimeScale(0.f);
    // With the game clock stopped, the next click still comes 0.2 s after the fourth and counts as
    // a fifth quick one. Measured in real time it would start a new run.
    Frames(120);  // two real seconds, no game time
    cheats.ClickButton();
    EXPECT_EQ(raised, 2);
    Engine::Time::SetTimeScale(1.f);
}

}  // namespace
