// Level completion through the game manager: best stars, unlocking, the
// current level, saving, the level limit, and the way back to the first
// level after the last one.
#include <unistd.h>

#include <filesystem>

#include "FlowFixture.h"

using namespace FlowTest;

namespace {

// The win menu's "next": the successor becomes current (none after the last
// level), then the game manager records the win.
void WinAndGoOn(Game& g, int level, int stars) {
    // The successor is made current before the win is recorded, because NewLevelComplete stores
    // the win and the current level together. The level passed in must exist in the shipped chain,
    // since its record is followed here.
    const LevelSettings* next = Level(level)->NextLevel();
    g.gm().currentLevel = next;
    g.gm().NewLevelComplete(level, stars, next ? GameManager::GAMEPLAY_NAME : GameManager::MAIN_MENU_NAME);
    // The load happens at the end of the frame, the new scene starts in the next.
    g.Frames(2);
}

}  // namespace

// Selecting level 1 happens in the manager only. The record keeps its initial 0 as current level
// and the store stays without a key, even after half a second in the menu.
TEST(Progression, AFreshRecordStartsAtTheFirstLevelAndWritesNothing) {
    Game g;
    EXPECT_EQ(g.CurrentRecord(), 1);
    EXPECT_EQ(g.gm().gameData(), GameData());
    g.Open(GameManager::MAIN_MENU_NAME);
    g.Frames(30);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Gamedata")) << "nothing is written until a level is entered";
    EXPECT_FALSE(g.log.Contains("Game data saved"));
}

TEST(Progression, TheStoredRecordChoosesTheLevelToPlay) {
    struct Case {
        int stored;
        int selected;
    };
    // A number no record carries selects the first level.
    const int beyond = LastLevel() + 1;
    // Selection and record are separate. A stored 0, -3 or a number past the chain selects level
    // 1, while CurrentLevel() goes on returning the number as stored.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{beyond, 1}, Case{-3, 1}}) {
        Game g(Stored({3, 3}, 2, c.stored));
        EXPECT_EQ(g.CurrentRecord(), c.selected) << c.stored;
        EXPECT_EQ(g.gm().CurrentLevel(), c.stored) << "the record itself is kept as read";
    }
}

TEST(Progression, FirstWinOfLevelOneUnlocksAndLoadsLevelTwo) {
    Game g;
    g.gm().currentLevel = Level(1);
    g.gm().ChargeNextLevel();
    g.Frames(2);
    ASSERT_EQ(g.PlayedLevel(), 1);
    // Entering level 1 has already saved once; clearing the log lets the count below see only the
    // writes made by the win.
    g.log.Clear();

    WinAndGoOn(g, 1, 2);
    EXPECT_EQ(g.PlayedLevel(), 2);
    const GameData& d = g.gm().gameData();
    EXPECT_EQ(d.levelsScore, std::vector<int32_t>({2}));
    EXPECT_EQ(d.lastLevelUnLock, 1);
    EXPECT_EQ(d.currentLevel, 2);
    EXPECT_EQ(Game::StoredRecord(), d) << "what is played is what is stored";
    EXPECT_EQ(g.log.Count("Game data saved"), 1u)
        << "the win and the level that follows are one write: stopped between two, a restart replays the win";
    EXPECT_TRUE(g.log.Contains("Current: 2"));
}

TEST(Progression, TheBestStarsOfALevelAreKept) {
    struct Case {
        int before;
        int now;
        int kept;
    };
    // The kept value is the larger of the two: 2 then 1 stays 2, and 1 then 3 becomes 3. Level 1
    // keeps its 3 stars throughout, which shows that only the slot of the level won is touched.
    for (const Case& c : {Case{2, 1, 2}, Case{2, 2, 2}, Case{2, 3, 3}, Case{1, 3, 3}, Case{3, 1, 3}}) {
        Game g(Stored({3, c.before}, 2, 2));
        WinAndGoOn(g, 2, c.now);
        EXPECT_EQ(g.gm().gameData().levelsScore, std::vector<int32_t>({3, c.kept})) << c.before << " then " << c.now;
        EXPECT_EQ(g.gm().GetLevelScore(2), c.kept);
        EXPECT_EQ(Game::StoredRecord()->levelsScore, g.gm().gameData().levelsScore);
    }
}

TEST(Progression, ReplayingAnEarlierLevelNeverLowersTheHighestCompleted) {
    Game g(Stored({3, 2}, 2, 3));
    // Winning level 1 with 1 star leaves its 3 stars and the highest completed, max(2, 1) = 2, as
    // they were. Only the current level moves back, from 3 to 2.
    WinAndGoOn(g, 1, 1);
    EXPECT_EQ(g.gm().GetLastLevelComplete(), 2);
    EXPECT_EQ(g.gm().gameData().levelsScore, std::vector<int32_t>({3, 2}));
    EXPECT_EQ(g.gm().CurrentLevel(), 2) << "the replayed level's successor is the next to play";
    EXPECT_EQ(g.PlayedLevel(), 2);
    // Now the stars of level 2 rise from 2 to 3, while the highest completed stays 2 because that
    // level was already counted.
    WinAndGoOn(g, 2, 3);
    EXPECT_EQ(g.gm().GetLastLevelComplete(), 2);
    EXPECT_EQ(g.gm().GetLevelScore(2), 3);
}

TEST(Progression, ALevelWonBeforeTheOnesBelowItLeavesThemWithoutStars) {
    // Played straight from the command line on a fresh record.
    Game g;
    // Level 3 uses the third slot, so the list grows to three entries and the two levels skipped
    // are filled with 0.
    WinAndGoOn(g, 3, 2);
    EXPECT_EQ(g.gm().gameData().levelsScore, std::vector<int32_t>({0, 0, 2}));
    EXPECT_EQ(g.gm().GetLevelScore(1), 0);
    EXPECT_EQ(g.gm().GetLevelScore(3), 2);
}

TEST(Progression, LevelScoresFollowWhatWasCompleted) {
    {
        // A list longer than the highest completed level, as an older record may hold.
        Game g(Stored({3, 2, 1}, 2, 3));
        struct Case {
            int level;
            int score;
        };
        // A score counts only up to the highest completed level. The list holds 1 star for level
        // 3, but only 2 levels are completed, so the answer for it is 0. Numbers below 1 or past
        // the end of the list give 0 as well.
        for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{1, 3}, Case{2, 2}, Case{3, 0}, Case{4, 0}})
            EXPECT_EQ(g.gm().GetLevelScore(c.level), c.score) << c.level;
    }
    Game fresh;
    for (int level : {1, 2, 3}) EXPECT_EQ(fresh.gm().GetLevelScore(level), 0);
    EXPECT_EQ(fresh.gm().GetLastLevelComplete(), 0);
}

TEST(Progression, AfterTheLastLevelTheMainMenuLoadsAndPlayStartsOver) {
    const int last = LastLevel();
    Game g(Stored(ScoresBelow(last), last - 1, last));
    g.gm().ChargeNextLevel();
    g.Frames(2);
    ASSERT_EQ(g.PlayedLevel(), last);

    // The last level has no successor, so the current level is null when the win is recorded. The
    // manager then keeps the level just won as current instead of storing none.
    WinAndGoOn(g, last, 2);
    EXPECT_EQ(g.Scene(), GameManager::MAIN_MENU_NAME);
    EXPECT_EQ(g.CurrentRecord(), last) << "the level just won stays current";
    std::vector<int32_t> scores = ScoresBelow(last);
    scores.push_back(2);
    EXPECT_EQ(Game::StoredRecord(), Record(scores, last, last));

    // The record now names the last level both as current and as highest completed. From that
    // state ChargeOrReload goes to level 1, and it has to set _nextScene back to Gameplay because
    // the win had sent the player to the main menu.
    g.gm().ChargeOrReload();
    g.Frames(2);
    EXPECT_EQ(g.PlayedLevel(), 1);
    EXPECT_EQ(g.gm()._nextScene, GameManager::GAMEPLAY_NAME);
    EXPECT_EQ(Game::StoredRecord()->currentLevel, 1);
    EXPECT_EQ(Game::StoredRecord()->lastLevelUnLock, last) << "starting over keeps what was completed";
}

TEST(Progression, AfterTheLastLevelALevelChosenFromTheSelectionIsPlayed) {
    const int last = LastLevel();
    Game g(Stored(ScoresBelow(last), last - 1, last));
    WinAndGoOn(g, last, 3);
    ASSERT_EQ(g.Scene(), GameManager::MAIN_MENU_NAME);
    // What the level selection does with a chosen level.
    g.gm().currentLevel = Level(2);
    // The win left the main menu as the next scene, so a choice of level has to name Gameplay
    // again before it is loaded.
    g.gm()._nextScene = GameManager::GAMEPLAY_NAME;
    g.gm().ChargeNextLevel();
    g.Frames(2);
    EXPECT_EQ(g.PlayedLevel(), 2);
    EXPECT_EQ(Game::StoredRecord()->currentLevel, 2);
}

TEST(Progression, ContinuingPlaysTheSavedLevel) {
    Game g(Stored({2}, 1, 2));
    g.Open(GameManager::MAIN_MENU_NAME);
    // The same call that starts a finished game over plays the saved level here, because level 2
    // is still to be won.
    g.gm().ChargeOrReload();
    g.Frames(2);
    EXPECT_EQ(g.PlayedLevel(), 2);
    EXPECT_TRUE(g.log.Contains("Current: 2"));
}

TEST(Progression, TheLevelLimitSendsThePlayerBackToTheMainMenu) {
    struct Case {
        int limit;
        int entering;
        bool allowed;
    };
    // A limit of -1 allows every level. Otherwise the limit itself is still allowed: with 2, level
    // 2 is played and level 3 is turned away, and with 0 not even level 1 can be entered.
    for (const Case& c : {Case{-1, 3, true}, Case{3, 3, true}, Case{2, 2, true}, Case{2, 3, false},
                          Case{0, 1, false}}) {
        Game g(Stored({3, 3}, 2, 2));
        g.gm().levelsAvailables = c.limit;
        g.gm().currentLevel = Level(c.entering);
        g.gm().ChargeNextLevel();
        g.Frames(2);
        if (c.allowed) {
            EXPECT_EQ(g.PlayedLevel(), c.entering) << c.limit << " " << c.entering;
            EXPECT_FALSE(g.log.Contains("LOAD MAIN MENU"));
            EXPECT_EQ(Game::StoredRecord()->currentLevel, c.entering);
        } else {
            EXPECT_EQ(g.Scene(), GameManager::MAIN_MENU_NAME) << c.limit << " " << c.entering;
            EXPECT_TRUE(g.log.Contains("LOAD MAIN MENU"));
            EXPECT_EQ(g.CurrentRecord(), 1);
            EXPECT_EQ(Game::StoredRecord()->currentLevel, 1) << "the first level is current and saved";
        }
    }
}

TEST(Progression, WinningTheLastLevelAllowedGoesBackToTheMainMenu) {
    // With two levels allowed, winning level 2 enters 3: back to the menu.
    Game g(Stored({3, 3}, 2, 3));
    g.gm().levelsAvailables = 2;
    WinAndGoOn(g, 2, 3);
    EXPECT_EQ(g.Scene(), GameManager::MAIN_MENU_NAME);
    EXPECT_EQ(g.CurrentRecord(), 1);
    // Being turned away changes only the current level, which goes to 1. The stars {3, 3} and the
    // highest completed level 2 remain.
    EXPECT_EQ(Game::StoredRecord(), Record({3, 3}, 2, 1));
}

TEST(Progression, EnteringALevelClearsTheRestoreList) {
    Game g;
    g.gm().currentLevel = Level(3);
    g.gm().ChargeNextLevel();
    g.Frames(2);
    // Level 3's wax piece puts itself on the list.
    const size_t pieces = g.gm().ObjectsUnactive.size();
    ASSERT_GT(pieces, 0u);
    // An object that no level put on the list: if it survived the next load, the final count would
    // be one too high.
    g.gm().AddElementToRestore(&g.world.CreateGameObject("Stray"));
    g.gm().ChargeNextLevel();
    // Checked before any frame runs, because the list has to be emptied by the call itself.
    // Clearing it after the new scene was built would also drop the pieces that scene had just
    // added.
    EXPECT_TRUE(g.gm().ObjectsUnactive.empty());
    g.Frames(2);
    EXPECT_EQ(g.gm().ObjectsUnactive.size(), pieces) << "only the new level's pieces";
}

TEST(Progression, ProgressOutlivesTheRun) {
    // The process id keeps test runs side by side out of each other's directory. Whatever an
    // earlier run with the same id left is removed first, since it would be read as progress.
    const auto dir = std::filesystem::path(testing::TempDir()) / ("ashgrove-flow-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        Engine::PlayerPrefs::ResetInMemory();
        Engine::PlayerPrefs::OpenIn(dir);
        // keepStore is true because the constructor would otherwise reset the store to memory and
        // lose the directory just opened.
        Game g("", true);
        WinAndGoOn(g, 1, 3);
        WinAndGoOn(g, 2, 1);
    }
    // Forgets everything held in memory, so what the second game reads can only come from the
    // files. The first game is already gone, as its block has closed.
    Engine::PlayerPrefs::ResetInMemory();
    Engine::PlayerPrefs::OpenIn(dir);
    Game next("", true);
    // Level 1 won with 3 stars and level 2 with 1 give {3, 1}, 2 as the highest completed and 3 as
    // the level to play.
    EXPECT_EQ(next.gm().gameData(), Record({3, 1}, 2, 3));
    EXPECT_EQ(next.CurrentRecord(), 3);
    // The store lets go of the directory before it is deleted, and later tests start from memory
    // again.
    Engine::PlayerPrefs::ResetInMemory();
    std::filesystem::remove_all(dir);
}

TEST(Progression, ALevelNumberedBelowOneRecordsNoStars) {
    Game g(Stored({3}, 1, 2));
    g.gm().currentLevel = Level(2);
    // Level n uses slot n - 1, so level 0 has none. The stars and the highest completed level stay
    // as they were, but the scene asked for is still loaded.
    g.gm().NewLevelComplete(0, 3, GameManager::GAMEPLAY_NAME);
    g.Frames(2);
    EXPECT_EQ(g.gm().gameData().levelsScore, std::vector<int32_t>({3}));
    EXPECT_EQ(g.gm().GetLastLevelComplete(), 1);
    EXPECT_EQ(g.PlayedLevel(), 2) << "the game goes on";
}
