// The game manager's life across scenes: one per run, its stored settings
// read when it is created, its handling of scene loads, and the progress text
// that cannot be read.
#include "FlowFixture.h"

using namespace FlowTest;

// The fixture has already created a manager among the persistent objects, and the scenes loaded
// here bring one of their own. Gameplay comes twice in a row to cover loading a scene over itself.
TEST(GameManagerLife, ACopyInALaterSceneRemovesItselfAndTheFirstKeepsItsState) {
    Game g;
    GameManager* first = &g.gm();
    g.Open(GameManager::MAIN_MENU_NAME);
    // Marks the first manager with state a new one would not have: with an empty store a new
    // manager selects level 1, so a copy that took its place would show at once.
    first->currentLevel = Level(2);
    first->_nextScene = "somewhere";
    first->IsPlaying = true;
    for (const std::string& scene : {GameManager::LEVELS_MENU_NAME, GameManager::GAMEPLAY_NAME,
                                     GameManager::GAMEPLAY_NAME, GameManager::MAIN_MENU_NAME}) {
        g.world.LoadScene(scene);
        // The load takes effect at the end of the first frame; the second runs the scene it built.
        g.Frames(2);
        ASSERT_EQ(g.Scene(), scene);
        EXPECT_EQ(GameManager::Get.get(), first) << scene;
        EXPECT_EQ(g.world.FindObjectsOfType<GameManager>().size(), 1u) << "the copy built with " << scene << " is gone";
        EXPECT_EQ(g.CurrentRecord(), 2);
        EXPECT_EQ(first->_nextScene, "somewhere");
    }
}

TEST(GameManagerLife, ASceneStartedAloneBringsItsOwnGameManager) {
    for (const std::string& scene :
         {GameManager::MAIN_MENU_NAME, GameManager::LEVELS_MENU_NAME, GameManager::GAMEPLAY_NAME}) {
        // The Game fixture is not used because its constructor creates the persistent objects, and
        // with them a manager. Its other steps are repeated by hand, and the progress text is
        // stored before the scene is built because the manager reads it on creation.
        Engine::Log::SetEchoToStderr(false);
        Engine::PlayerPrefs::ResetInMemory();
        Engine::PlayerPrefs::SetString("Gamedata", Stored({3}, 1, 2));
        Content::RegisterAll();
        Engine::World world;
        world.LoadSceneImmediate(scene);
        world.RunFrame(1.f / 60.f);
        ASSERT_TRUE(GameManager::Get) << scene;
        EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
        EXPECT_EQ(GameManager::Get->currentLevel, Level(2)) << "the stored level is selected when it is created";
    }
}

TEST(GameManagerLife, TheInvertedAxisIsReadFromItsStoredText) {
    struct Case {
        const char* stored;  // null: never stored
        bool invert;
        bool warns;
    };
    // Letter case and surrounding blanks do not matter. Other texts, \"1\" and \"yes\" among them,
    // read as false with a warning, while a setting never stored is false without one.
    for (const Case& c : {Case{nullptr, false, false}, Case{"True", true, false}, Case{"true", true, false},
                          Case{"TRUE", true, false}, Case{"False", false, false}, Case{"false", false, false},
                          Case{" True ", true, false}, Case{"1", false, true}, Case{"yes", false, true}}) {
        Engine::PlayerPrefs::ResetInMemory();
        if (c.stored) Engine::PlayerPrefs::SetString("yAxis", c.stored);
        // The store is filled before the manager exists, since the setting is read on creation.
        // Passing true for keepStore stops the constructor from wiping it.
        Game g("", true);
        EXPECT_EQ(g.gm().InvertYAxis, c.invert) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(g.log.Contains("The stored setting \"yAxis\" is not a boolean; read as false"), c.warns);
    }
}

TEST(GameManagerLife, StartGameFiresWhenGameplayHasLoadedOnly) {
    Game g;
    g.Open(GameManager::MAIN_MENU_NAME);
    int fired = 0;
    std::string sceneWhenFired;
    g.gm().StartGame.AddListener([&] {
        ++fired;
        // Noting the scene name inside the listener shows that the event comes after the switch:
        // by then the active scene is already Gameplay.
        sceneWhenFired = g.Scene();
    });
    g.world.LoadScene(GameManager::LEVELS_MENU_NAME);
    g.Frames(2);
    EXPECT_EQ(fired, 0);
    g.world.LoadScene(GameManager::GAMEPLAY_NAME);
    g.Frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(sceneWhenFired, GameManager::GAMEPLAY_NAME);
    g.Frames(30);
    EXPECT_EQ(fired, 1) << "once per load, not per frame";
    g.gm().ResetCurrentLevel();
    g.Frames(1);
    EXPECT_EQ(fired, 2) << "a reload of the level is a load of \"Gameplay\"";
    g.world.LoadScene(GameManager::MAIN_MENU_NAME);
    g.Frames(2);
    EXPECT_EQ(fired, 2);
}

TEST(GameManagerLife, ResettingTheLevelRebuildsItWithTheSameRecord) {
    Game g;
    g.gm().currentLevel = Level(2);
    g.Open(GameManager::GAMEPLAY_NAME);
    g.Frames(1);
    auto* before = Ashgrove::Core::LevelManager::Get.get();
    ASSERT_TRUE(before);
    // Marks the running level as won, a state that a level built anew must not carry over.
    before->SetAlreadyWin(true);
    g.gm().ResetCurrentLevel();
    EXPECT_EQ(Ashgrove::Core::LevelManager::Get.get(), before) << "the reload waits for the end of the frame";
    g.Frames(2);
    // The object behind before went away with the old scene, so from here on that pointer may be
    // compared but not followed.
    auto* after = Ashgrove::Core::LevelManager::Get.get();
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_FALSE(after->AlreadyWin());
    EXPECT_EQ(g.PlayedLevel(), 2);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Gamedata")) << "a reset saves nothing";
}

TEST(GameManagerLife, LevelNumbersAreReadFromNames) {
    struct Case {
        const char* name;
        int number;
    };
    // The number is the part after the first underscore, up to the next one if there is one:
    // \"Level_7_b\" gives 7. That part must be a number as a whole and fit an int, so
    // \"Level_12x\" and \"Level_99999999999\" both give -1, as does a name without an underscore.
    for (const Case& c : {Case{"Level_12", 12}, Case{"Level_1", 1}, Case{"World_-3", -3}, Case{"Level_7_b", 7},
                          Case{"_4", 4}, Case{"Level", -1}, Case{"Level_x", -1}, Case{"Level_", -1},
                          Case{"Level_12x", -1}, Case{"Level_99999999999", -1}, Case{"", -1}}) {
        // A new capture for each name keeps a line logged for an earlier one from satisfying the
        // check.
        Engine::LogCapture log;
        EXPECT_EQ(GameManager::ParseLevel(c.name), c.number) << c.name;
        EXPECT_TRUE(log.Contains(c.name)) << "the name is logged";
    }
}

TEST(GameManagerLife, AnUnreadableProgressTextIsSetAsideAndPlayStartsAfresh) {
    for (const char* text : {"garbage", "<GameData><currentLevel>2", "<Options><currentLevel>2</currentLevel></Options>",
                             "<GameData><lastLevelUnLock>two</lastLevelUnLock></GameData>"}) {
        Game g(text);
        // The fallback is a default record with level 1 selected, the same state as a first run.
        EXPECT_EQ(g.gm().gameData(), GameData()) << text;
        EXPECT_EQ(g.CurrentRecord(), 1);
        bool warned = false;
        for (const auto& line : g.log.Lines())
            warned |= line.level == Engine::LogLevel::Warning && line.text.find("Game data could not be read") == 0;
        EXPECT_TRUE(warned) << text;
        // The second copy is needed because the win recorded below overwrites \"Gamedata\" itself.
        EXPECT_EQ(Engine::PlayerPrefs::GetString("Gamedata.unreadable"), text) << "kept for recovery";
        EXPECT_EQ(Engine::PlayerPrefs::GetString("Gamedata"), text) << "untouched until something is saved";

        // The game goes on: a win is recorded and stored in the sound form.
        g.gm().currentLevel = Level(2);
        // Level 2 is already current, so this one call stores the 3 stars of level 1, 1 as the
        // highest completed and 2 as the level to play.
        g.gm().NewLevelComplete(1, 3, GameManager::GAMEPLAY_NAME);
        g.Frames(2);
        EXPECT_EQ(g.PlayedLevel(), 2);
        EXPECT_EQ(Game::StoredRecord(), Record({3}, 1, 2));
        EXPECT_EQ(g.gm().GetLastLevelComplete(), 1);
    }
}

TEST(GameManagerLife, ALevelChosenBeforeTheManagerWakesIsKeptBesideTheStoredRecord) {
    Engine::Log::SetEchoToStderr(false);
    Engine::PlayerPrefs::ResetInMemory();
    Engine::PlayerPrefs::SetString("Gamedata", Stored({3, 3}, 2, 3));
    Content::RegisterAll();
    Engine::World world;
    GameManager* gm = nullptr;
    {
        // The batch holds back the component's waking until the block closes, so both fields are
        // set by the time the manager reads the stored record. That record says level 3, the field
        // says 2, and the field wins.
        Engine::World::BuildBatch batch(world);
        gm = &world.CreateGameObject("GameManager").AddComponent<GameManager>();
        gm->firstLevel = LevelAssets::Shipped().FirstLevel();
        gm->currentLevel = Level(2);
    }
    EXPECT_EQ(gm->currentLevel, Level(2));
    EXPECT_EQ(gm->gameData(), Record({3, 3}, 2, 3)) << "the record is read all the same";
}

TEST(GameManagerLife, LevelsAreFoundAlongTheChainEvenWhenItLoops) {
    // Three records whose last leads back to the first, and one that leads to itself.
    LevelSettings one(1, {}, 10, 20, nullptr, nullptr, ""), two(2, {}, 10, 20, nullptr, nullptr, ""),
        three(3, {}, 10, 20, nullptr, nullptr, ""), alone(7, {}, 10, 20, nullptr, nullptr, "");
    one.SetNextLevel(&two);
    two.SetNextLevel(&three);
    three.SetNextLevel(&one);
    alone.SetNextLevel(&alone);
    // Declared after the level records so that it is destroyed before them: its manager keeps
    // plain pointers to them.
    Game g;
    // Only the chain: no other records.
    g.gm()._levelSettings.clear();
    struct Case {
        const LevelSettings* first;
        int asked;
        const LevelSettings* selected;
    };
    // Asking for 5 walks 1, 2, 3 and comes round to 1 again; the search has to notice that, stop
    // and fall back to the first level. Without a first level there is nothing to fall back to and
    // the selection is null.
    for (const Case& c : {Case{&one, 3, &three}, Case{&one, 2, &two}, Case{&one, 5, &one}, Case{&alone, 7, &alone},
                          Case{&alone, 8, &alone}, Case{nullptr, 1, nullptr}}) {
        g.gm().firstLevel = c.first;
        g.gm().LoadLevelSettings(c.asked);
        EXPECT_EQ(g.gm().currentLevel, c.selected) << c.asked;
    }
}

TEST(GameManagerLife, ARecordTheChainDoesNotReachIsStillFoundByItsNumber) {
    // Level 1's link was unreadable, so the chain ends at 1; 2 and 3 still exist.
    LevelSettings one(1, {}, 10, 20, nullptr, nullptr, ""), two(2, {}, 10, 20, nullptr, nullptr, ""),
        three(3, {}, 10, 20, nullptr, nullptr, "");
    two.SetNextLevel(&three);
    Game g;
    g.gm().firstLevel = &one;
    g.gm()._levelSettings = {&one, &two, &three};
    // The walk from level 1 ends at once because it has no successor, so 2 and 3 can only come
    // from _levelSettings. Level 9 is in neither place and falls back to the first level.
    for (auto [asked, selected] : {std::pair{2, &two}, std::pair{3, &three}, std::pair{1, &one}, std::pair{9, &one}}) {
        g.gm().LoadLevelSettings(asked);
        EXPECT_EQ(g.gm().currentLevel, selected) << asked;
    }
}
