// The real "MainMenu" scene: what it holds, what its play button says, and
// where its buttons lead.
#include "FlowFixture.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundManager.h"
#include "game/flow/PlayerPrefsMgr.h"

using namespace FlowTest;

namespace {

// The reference points into the loaded scene and is good only until the next load, so the tests
// look a button up again after each change of scene.
Engine::Button& ButtonNamed(Game& g, const std::string& name) {
    Engine::GameObject* go = g.world.Find(name);
    EXPECT_TRUE(go) << name;
    return *go->GetComponent<Engine::Button>();
}

std::string TextOf(Engine::GameObject& parent, const std::string& path) {
    Engine::Transform* t = parent.transform().Find(path);
    // A missing path becomes a text that no caption equals, so the comparison fails and names the
    // path instead of following a null pointer.
    if (!t) return "(missing " + path + ")";
    return t->gameObject().GetComponent<Engine::Text>()->text;
}

}  // namespace

TEST(MainMenuScene, HoldsTheObjectsThatLiveAcrossScenesAndSelectsPlay) {
    Game g;
    g.Open(GameManager::MAIN_MENU_NAME);
    EXPECT_TRUE(GameManager::Get);
    EXPECT_TRUE(Ashgrove::Core::SoundManager::Get());
    EXPECT_TRUE(Ashgrove::Core::PlayerPrefsMgr::Get());
    ASSERT_TRUE(Engine::EventSystem::current());
    EXPECT_EQ(Engine::EventSystem::current()->currentSelectedGameObject(), g.world.Find("PlayButton"))
        << "keys and pads start on play";
    EXPECT_TRUE(g.world.Find("Main Camera"));
    EXPECT_TRUE(g.world.Find("Diorama/Pipkin Figure"));
    EXPECT_TRUE(g.world.Find("Menu/Title"));
    EXPECT_EQ(g.world.FindObjectsOfType<Engine::Toggle>().size(), 2u) << "music and sound switches";
}

TEST(MainMenuScene, ThePlayButtonSaysWhetherItContinues) {
    struct Case {
        const char* name;
        std::string stored;
        const char* caption;
        const char* detail;
    };
    // The caption depends on whether progress is stored, the detail on the level that would be
    // played. In the last case no record carries the stored number, so level 1 is selected, but
    // the button still says Continue.
    const Case cases[] = {
        {"first run", "", "Play", ""},
        {"a level entered, none won", Stored({}, 0, 1), "Continue", "Level 1"},
        {"two levels won", Stored({3, 2}, 2, 3), "Continue", "Level 3"},
        {"a level the build no longer has", Stored({3}, 1, LastLevel() + 1), "Continue", "Level 1"},
    };
    for (const Case& c : cases) {
        Game g(c.stored);
        g.Open(GameManager::MAIN_MENU_NAME);
        Engine::GameObject& play = ButtonNamed(g, "PlayButton").gameObject();
        EXPECT_EQ(TextOf(play, "Text"), c.caption) << c.name;
        EXPECT_EQ(TextOf(play, "Detail/Text"), c.detail) << c.name;
    }
}

TEST(MainMenuScene, ContinuePlaysTheSavedLevelAfterTheClick) {
    Game g(Stored({3, 2}, 2, 3));
    g.Open(GameManager::MAIN_MENU_NAME);
    ButtonNamed(g, "PlayButton").Press();
    // The press does not load at once: the menu is still there after 0.3 s, and the level has to
    // be running after 0.2 s and two frames more.
    g.Seconds(0.3f);
    EXPECT_EQ(g.Scene(), GameManager::MAIN_MENU_NAME);
    g.Seconds(0.2f);
    g.Frames(2);
    EXPECT_EQ(g.PlayedLevel(), 3);
    EXPECT_EQ(Game::StoredRecord(), Record({3, 2}, 2, 3));
}

TEST(MainMenuScene, OnceTheGameIsCompletedPlayStartsOverFromTheFirstLevel) {
    const int last = LastLevel();
    Game g(Stored(ScoresBelow(last), last - 1, last));
    g.gm().ChargeNextLevel();
    g.Frames(2);
    // No current level is how the win menu says that the level just won has no successor.
    g.gm().currentLevel = nullptr;
    g.gm().NewLevelComplete(last, 3, GameManager::MAIN_MENU_NAME);
    g.Frames(2);
    ASSERT_EQ(g.Scene(), GameManager::MAIN_MENU_NAME);
    Engine::GameObject& play = ButtonNamed(g, "PlayButton").gameObject();
    EXPECT_EQ(TextOf(play, "Text"), "Play");
    EXPECT_EQ(TextOf(play, "Detail/Text"), "");
    ButtonNamed(g, "PlayButton").Press();
    g.Seconds(0.5f);
    g.Frames(2);
    EXPECT_EQ(g.PlayedLevel(), 1);
    // ScoresBelow(last + 1) holds one entry for each level up to the last. In a chain of five that
    // is five times 3 stars, 5 as the highest completed and 1 as the level to play: starting over
    // resets only the current level.
    EXPECT_EQ(Game::StoredRecord(), Record(ScoresBelow(last + 1), last, 1));
}

TEST(MainMenuScene, LevelsLeadsToTheLevelSelectionAndBackReturns) {
    Game g(Stored({3}, 1, 2));
    g.Open(GameManager::MAIN_MENU_NAME);
    ButtonNamed(g, "LevelsButton").Press();
    g.Frames(2);
    ASSERT_EQ(g.Scene(), GameManager::LEVELS_MENU_NAME);
    EXPECT_TRUE(g.log.Contains(GameManager::LEVELS_MENU_NAME));
    ButtonNamed(g, "BackButton").Press();
    g.Frames(2);
    EXPECT_EQ(g.Scene(), GameManager::MAIN_MENU_NAME);
    EXPECT_EQ(Game::StoredRecord(), Record({3}, 1, 2)) << "browsing the menus changes no progress";
}

TEST(MainMenuScene, KeysWalkTheButtonsAndEnterPressesThem) {
    struct Case {
        std::vector<const char*> keys;
        std::string scene;
    };
    // Enter alone works because the scene starts with Play selected. Down moves to the Levels
    // button, and down then up comes back to Play.
    const Case cases[] = {
        {{"enter"}, GameManager::GAMEPLAY_NAME},
        {{"downArrow", "enter"}, GameManager::LEVELS_MENU_NAME},
        {{"downArrow", "upArrow", "enter"}, GameManager::GAMEPLAY_NAME},
    };
    for (const Case& c : cases) {
        Game g;
        // Added after the Game, whose constructor resets the devices and would drop a keyboard
        // registered earlier.
        Engine::Keyboard& keyboard = Engine::Devices::AddKeyboard();
        g.Open(GameManager::MAIN_MENU_NAME);
        g.Frames(2);
        for (const char* key : c.keys) {
            keyboard.SetKey(key, true);
            g.Frames(2);
            // The key is released before the next one so that each press counts as a new one.
            keyboard.SetKey(key, false);
            // Moves are taken one per 0.2 s of real time.
            g.Seconds(0.25f);
        }
        // Covers the wait between pressing Play and its load; the two frames after it carry out
        // the load and start the scene.
        g.Seconds(0.5f);
        g.Frames(2);
        EXPECT_EQ(g.Scene(), c.scene) << c.keys.size() << " keys, last " << c.keys.back();
    }
}
