// The HUD on a real "Gameplay" scene: the parts counter and its pulse, the
// clock and when it runs.
#include "AvatarScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace AvatarTest;
using Ashgrove::Core::CanvasData;

namespace {
// Three free tiles lie to the right of S, enough for the two steps and the undo of the last test.
const std::vector<std::string> kRoom = {
    "######",
    "#S...#",
    "######",
};
}  // namespace

TEST(HudScene, CounterShowsTheBodyAndPulsesOnlyOnDropsToThreeOrFewer) {
    Scene s(kRoom);
    CanvasData& hud = *CanvasData::Get;
    EXPECT_EQ(hud.NumberOfPieces->text, std::to_string(s.Body().TotalParts()));
    struct Case {
        int pieces;
        bool pulse;
    };
    // Gives the first case a known earlier value. The cases then build on each other: 5 to 4 stays
    // above three, 4 to 3 and 3 to 2 pulse, 2 to 3 rises, 3 to 3 is no drop, and 3 to 1 pulses.
    hud.SetNumberOfPieces(5);
    for (const Case& c : {Case{4, false}, Case{3, true}, Case{2, true}, Case{3, false}, Case{3, false}, Case{1, true}}) {
        // The counter is a running total, so only the difference tells whether this call started a
        // pulse.
        int before = hud.pulsesStarted();
        hud.SetNumberOfPieces(c.pieces);
        EXPECT_EQ(hud.pulsesStarted() - before, c.pulse ? 1 : 0) << "to " << c.pieces;
        EXPECT_EQ(hud.NumberOfPieces->text, std::to_string(c.pieces));
    }
}

TEST(HudScene, PulseSwellsRedAndSettlesBackWhite) {
    Scene s(kRoom);
    CanvasData& hud = *CanvasData::Get;
    // Sets the earlier value, so that the next call is a drop to three and starts the pulse.
    hud.SetNumberOfPieces(4);
    hud.SetNumberOfPieces(3);
    s.Frames(18);  // the middle of the 0.6 s pulse
    EXPECT_GT(hud.stepsObject->transform().localScale().x, 1.2f);
    auto* label = hud.stepsObject->GetComponentInChildren<Engine::Text>();
    auto* image = hud.stepsObject->GetComponentInChildren<Engine::Image>();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_LT(label->color.g, 0.8f);
    // Red stays full while green falls, which turns white towards red. Label and image share the
    // same tint.
    EXPECT_FLOAT_EQ(label->color.r, 1.f);
    EXPECT_FLOAT_EQ(image->color.g, label->color.g);
    // 48 frames in all, 0.8 s, so the 0.6 s pulse is over.
    s.Frames(30);
    EXPECT_NEAR(hud.stepsObject->transform().localScale().x, 1.f, 0.05f) << "the last pass stays, near the end of the curve";
    EXPECT_NEAR(label->color.g, 1.f, 0.05f);
}

TEST(HudScene, ClockFormat) {
    Scene s(kRoom);
    CanvasData& hud = *CanvasData::Get;
    struct Case {
        float seconds;
        const char* shown;
    };
    // Seconds are cut off, not rounded, and hours are dropped: 3725 s is 62 minutes and 5 seconds,
    // shown as "02:05".
    for (const Case& c : {Case{0.f, "00:00"}, Case{59.9f, "00:59"}, Case{60.f, "01:00"}, Case{3599.f, "59:59"},
                          Case{3600.f, "00:00"}, Case{3725.f, "02:05"}}) {
        hud.SetTime(c.seconds);
        EXPECT_EQ(hud.TimeLabel->text, c.shown) << c.seconds;
    }
}

TEST(HudScene, ClockRunsOnlyWhilePlayingAndRestartsWithTheGame) {
    Scene s(kRoom);
    CanvasData& hud = *CanvasData::Get;
    s.Frames(60 * 3);
    EXPECT_EQ(hud.TimeLabel->text, "00:03");
    GameManager::Get->IsPlaying = false;
    s.Frames(60 * 5);
    EXPECT_EQ(hud.TimeLabel->text, "00:03") << "stands still while not playing";
    GameManager::Get->IsPlaying = true;
    // The event sets the clock back. Without the reset the label would go on from "00:03" instead
    // of showing "00:01".
    GameManager::Get->StartGame.Invoke();
    // One frame more than a second, so that rounding in the summed frame times cannot leave the
    // label at "00:00".
    s.Frames(61);
    EXPECT_EQ(hud.TimeLabel->text, "00:01");
    EXPECT_NEAR(Ashgrove::Core::LevelManager::Get->timePlaying, hud.timer, 1e-3f) << "the win is rated on the same clock";
}

TEST(HudScene, StepsReachTheCounter) {
    Scene s(kRoom);
    s.Steps("RR");
    EXPECT_EQ(CanvasData::Get->NumberOfPieces->text, std::to_string(s.Body().TotalParts() - 2));
    // L is the opposite of the last R and so undoes it: one part comes back, and the label must
    // follow gains as well as losses.
    s.Steps("L");
    EXPECT_EQ(CanvasData::Get->NumberOfPieces->text, std::to_string(s.Body().TotalParts() - 1));
}
