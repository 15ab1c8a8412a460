// Moving between scenes: by name, straight into a level record, after a
// pause, and the title screen's play that goes through the game manager.
#include "FlowFixture.h"
#include "engine/core/World.h"
#include "game/flow/ChargeScene.h"
#include "game/flow/LoadNextScene.h"
#include "game/ui/mainmenu/MainMenu.h"

using namespace FlowTest;

namespace {

// Each test builds a Game, puts one loading component on a new object through Add, triggers it,
// and steps frames or seconds before reading the scene, the played level and the log. ChargeScene
// loads a scene name or a level record directly, while LoadNextScene and MainMenu wait first and
// then go through the game manager, which logs "Current: N". A load is only queued until the frame
// ends, so the tests step on before they expect a new scene. The waits run on the engine's scaled
// time, which is shared state.
template <typename T>
T& Add(Game& g) {
    return g.world.CreateGameObject("SceneLoader").AddComponent<T>();
}

}  // namespace

TEST(SceneLoading, AByNameLoadHappensAtTheEndOfTheFrame) {
    for (const std::string& scene :
         {GameManager::LEVELS_MENU_NAME, GameManager::GAMEPLAY_NAME, GameManager::MAIN_MENU_NAME}) {
        Game g;
        g.Open(GameManager::MAIN_MENU_NAME);
        auto& loader = Add<ChargeScene>(g);
        loader.LoadScene(scene);
        EXPECT_TRUE(g.log.Contains(scene));
        EXPECT_EQ(g.Scene(), GameManager::MAIN_MENU_NAME);
        // On the last pass the target is the scene already open, so its name cannot show that a
        // load was asked for; the pending flag can.
        EXPECT_TRUE(g.world.sceneLoadPending());
        g.Frames(1);
        EXPECT_EQ(g.Scene(), scene);
    }
}

TEST(SceneLoading, AnUnknownSceneNameLeavesTheSceneAsItIs) {
    Game g;
    g.Open(GameManager::MAIN_MENU_NAME);
    Add<ChargeScene>(g).LoadScene("Credits");
    g.Frames(2);
    EXPECT_EQ(g.Scene(), GameManager::MAIN_MENU_NAME);
    EXPECT_TRUE(g.log.Contains("Scene 'Credits' couldn't be loaded because it has not been added to the build settings"));
}

TEST(SceneLoading, ALevelRecordIsPlayedDirectlyWithoutSavingOrTheLevelLimit) {
    Game g(Stored({3}, 1, 2));
    g.Open(GameManager::LEVELS_MENU_NAME);
    // The limit is set below the level asked for: level 3 with one level available still has to be
    // played.
    g.gm().levelsAvailables = 1;
    const std::string before = Engine::PlayerPrefs::GetString("Gamedata");
    Add<ChargeScene>(g).LoadLevel(Level(3));
    g.Frames(2);
    EXPECT_EQ(g.PlayedLevel(), 3);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Gamedata"), before) << "nothing saved";
    EXPECT_FALSE(g.log.Contains("LOAD MAIN MENU"));
    EXPECT_FALSE(g.log.Contains("Current: 3"));
}

TEST(SceneLoading, APassingSceneMovesOnToThePendingSceneAfterItsWait) {
    for (const float wait : {2.f, 0.5f}) {
        Game g(Stored({2}, 1, 2));
        g.Open(GameManager::MAIN_MENU_NAME);
        auto& passing = Add<LoadNextScene>(g);
        // The 2-second pass leaves the field alone and so runs on the default; only the 0.5 pass
        // assigns it.
        if (wait != 2.f) passing.timeWait = wait;
        EXPECT_EQ(LoadNextScene().timeWait, 2.f) << "two seconds unless the scene says otherwise";
        // Checks fall 0.1 s either side of the wait, clear of frame rounding: for 0.5 that is 0.4
        // s, then 0.6 s.
        g.Seconds(wait - 0.1f);
        EXPECT_EQ(g.Scene(), GameManager::MAIN_MENU_NAME) << wait;
        EXPECT_FALSE(g.log.Contains("Current: 2"));
        g.Seconds(0.2f);
        EXPECT_TRUE(g.log.Contains("Current: 2")) << "through the game manager, which saves";
        g.Frames(2);
        EXPECT_EQ(g.PlayedLevel(), 2) << wait;
    }
}

TEST(SceneLoading, TheTitleScreensPlayAlwaysGoesThroughTheGameManager) {
    // Whatever scene the button names, the game manager's level is played.
    for (const std::string& named : {GameManager::LEVELS_MENU_NAME, GameManager::GAMEPLAY_NAME, std::string("x")}) {
        Game g(Stored({2, 3}, 2, 3));
        g.Open(GameManager::MAIN_MENU_NAME);
        Add<MainMenu>(g).LoadScene(named);
        // The delay is bracketed between 0.35 s and 0.45 s; the two frames after it let the queued
        // load happen.
        g.Seconds(0.35f);
        EXPECT_FALSE(g.world.sceneLoadPending()) << "the click sound plays first";
        EXPECT_EQ(g.Scene(), GameManager::MAIN_MENU_NAME);
        g.Seconds(0.1f);
        g.Frames(2);
        EXPECT_EQ(g.PlayedLevel(), 3) << named;
    }
}

TEST(SceneLoading, AFrozenGameNeverFinishesTheScaledWaits) {
    Game g(Stored({2}, 1, 2));
    g.Open(GameManager::MAIN_MENU_NAME);
    Add<MainMenu>(g).LoadScene(GameManager::GAMEPLAY_NAME);
    Add<LoadNextScene>(g);
    Engine::Time::SetTimeScale(0.f);
    // Five seconds outlast both waits, so only the zero time scale can be holding them back.
    g.Seconds(5.f);
    EXPECT_EQ(g.Scene(), GameManager::MAIN_MENU_NAME);
    EXPECT_FALSE(g.log.Contains("Current: 2"));
    Engine::Time::SetTimeScale(1.f);
    // Half a second is enough for the menu's delay but not for the two seconds of LoadNextScene,
    // so it is the menu that brings up level 2.
    g.Seconds(0.5f);
    g.Frames(2);
    EXPECT_EQ(g.PlayedLevel(), 2) << "they go on once time runs again";
}
