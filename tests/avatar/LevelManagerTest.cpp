// The level manager of a real "Gameplay" scene: play starts with the level,
// the win is rated on the time played, and the finish opens the win menu
// after its pause.
#include "AvatarScene.h"
#include "game/level/LevelAssets.h"

using namespace AvatarTest;
using Ashgrove::Core::LevelManager;

namespace {
// A short corridor: the finish test needs two steps to the right so that there are parts to bring
// back.
const std::vector<std::string> kRoom = {
    "######",
    "#S...#",
    "######",
};
}  // namespace

TEST(LevelManagerScene, WinIsRatedOnTheTimePlayed) {
    struct Case {
        float played;
        int stars;
    };
    // The scenes play level 1: its record sets the limits, both inclusive.
    const LevelSettings* level = LevelAssets::Shipped().FindLevel(1);
    ASSERT_NE(level, nullptr);
    const float three = static_cast<float>(level->MaxTime3Stars());
    const float two = static_cast<float>(level->MaxTime2Stars());
    // The cases at three + 0.5 and the run of three + 2 seconds must both fall inside the two-star
    // range, so the two limits need this much room between them.
    ASSERT_LT(three + 2.f, two);
    for (const Case& c : {Case{0.f, 3}, Case{three, 3}, Case{three + 0.5f, 2}, Case{two, 2}, Case{two + 1.f, 1}}) {
        // Winning leaves the manager in its won state, so each case starts with a new scene.
        Scene s(kRoom);
        // Has to be set before Win. No frame runs until the stars are read, so the clock cannot
        // move the value off a limit such as exactly `three`.
        LevelManager::Get->timePlaying = c.played;
        LevelManager::Get->Win();
        EXPECT_TRUE(LevelManager::Get->AlreadyWin());
        EXPECT_EQ(LevelManager::Get->Stars(), c.stars) << c.played;
    }
    Scene s(kRoom);
    s.Frames(60 * (level->MaxTime3Stars() + 2));
    LevelManager::Get->Win();
    EXPECT_EQ(LevelManager::Get->Stars(), 2) << "two seconds over the three-star time";
    // Not a plain getter: it also clears the won state, so it must come after whatever still
    // depends on AlreadyWin.
    EXPECT_NE(LevelManager::Get->NextLevel(), nullptr);
    EXPECT_FALSE(LevelManager::Get->AlreadyWin()) << "reading the next level ends the won state";
}

TEST(LevelManagerScene, FinishRestoresTheBodyStopsPlayAndOpensTheWinMenuLater) {
    Scene s(kRoom);
    s.Steps("RR");
    ASSERT_EQ(s.Remaining(), s.Body().TotalParts() - 2);
    // Zero means the menu has not opened, since a win is rated with one to three stars.
    int starsShown = 0;
    GameManager::Get->OnOpenWin.AddListener([&](int stars) { starsShown = stars; });
    LevelManager::Get->Win();
    LevelManager::Get->PlayFinishLevel();
    EXPECT_FALSE(GameManager::Get->IsPlaying);
    EXPECT_EQ(s.Remaining(), s.Body().TotalParts() - 1) << "the first part comes back at once";
    // Two seconds are enough for the second part to return, but the menu is still one second away.
    s.Frames(60 * 2);
    EXPECT_EQ(s.Remaining(), s.Body().TotalParts());
    EXPECT_EQ(starsShown, 0);
    // 120 and 65 frames make about 3.08 s, just past the three-second pause.
    s.Frames(65);
    EXPECT_EQ(starsShown, 3) << "the win menu opens three seconds after the finish";
    const std::string clock = Ashgrove::Core::CanvasData::Get->TimeLabel->text;
    // The label changes once a second, so two more seconds would show a clock that is still
    // running.
    s.Frames(120);
    EXPECT_EQ(Ashgrove::Core::CanvasData::Get->TimeLabel->text, clock) << "the clock stopped with play";
}
