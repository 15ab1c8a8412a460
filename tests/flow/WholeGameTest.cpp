// The whole game as a player goes through it: the title screen, every
// shipped level won along its authored route, the win panel's "Next", and
// the title screen again once the last level is done, with the stored
// progress checked at every turn.
#include "FlowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tools/levels/LevelReplay.h"
#include "tools/play/MovePlayer.h"

using namespace FlowTest;

namespace {

// Presses a button once it is on screen; false when it never showed.
bool PressWhenShown(Game& g, const std::string& name, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
        if (Engine::GameObject* go = g.world.Find(name))
            if (auto* b = go->GetComponent<Engine::Button>(); b && b->IsInteractable()) {
                b->Press();
                return true;
            }
        g.Frames(1);
    }
    return false;
}

std::string PlayCaption(Game& g) {
    Engine::GameObject* play = g.world.Find("PlayButton");
    if (!play) return "(no play button)";
    return play->transform().Find("Text")->gameObject().GetComponent<Engine::Text>()->text;
}

}  // namespace

TEST(WholeGame, FromTheTitleThroughEveryLevelAndBackToTheTitle) {
    Game g;
    g.Open(GameManager::MAIN_MENU_NAME);
    EXPECT_EQ(PlayCaption(g), "Play");
    ASSERT_TRUE(PressWhenShown(g, "PlayButton", 1.f));
    g.Seconds(0.5f);
    g.Frames(2);
    std::vector<int32_t> stars;
    const int last = LastLevel();
    ASSERT_GE(last, 2);
    for (int level = 1; level <= last; ++level) {
        ASSERT_EQ(g.PlayedLevel(), level);
        const auto route = ShippedRoute(level);
        ASSERT_TRUE(route) << level;
        std::string error;
        auto moves = ParseMoves(*route, error);
        ASSERT_TRUE(moves) << error;
        PlayMoves(g.world, *moves, 1.f / 60.f);
        auto* manager = Ashgrove::Core::LevelManager::Get.get();
        ASSERT_TRUE(manager && manager->AlreadyWin()) << "level " << level << " won along its route";
        const int won = manager->Stars();
        EXPECT_GE(won, 1);
        EXPECT_LE(won, 3);
        ASSERT_TRUE(PressWhenShown(g, "Next", 5.f)) << "the win panel of level " << level;
        g.Frames(2);
        stars.push_back(won);
        const auto stored = Game::StoredRecord();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->levelsScore, stars);
        EXPECT_EQ(stored->lastLevelUnLock, level);
        EXPECT_EQ(stored->currentLevel, level < last ? level + 1 : last);
    }
    ASSERT_EQ(g.Scene(), GameManager::MAIN_MENU_NAME) << "after the last level";
    EXPECT_EQ(PlayCaption(g), "Play") << "the game starts over";
    ASSERT_TRUE(PressWhenShown(g, "PlayButton", 1.f));
    g.Seconds(0.5f);
    g.Frames(2);
    EXPECT_EQ(g.PlayedLevel(), 1);
    EXPECT_EQ(Game::StoredRecord(), Record(stars, last, 1));
}
