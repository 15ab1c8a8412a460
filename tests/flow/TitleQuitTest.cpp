// Leaving the game from the real "MainMenu" scene: the Quit button ends the
// run, Escape asks first and a second Escape (or "Stay") takes the question
// back; where the host cannot end the run there is neither.
#include <functional>

#include "FlowFixture.h"
#include "engine/core/Application.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

using namespace FlowTest;

namespace {

// Title is a Game opened on the main menu with a keyboard attached, and the tests drive it by key
// taps and direct button presses, then read which objects are shown, what is selected and whether
// a quit was requested. The quit request and the can-quit setting belong to the Application, not
// to a Title, so the constructor sets both before the scene opens and the destructor puts them
// back. Quitting is only recorded as a request, which lets the test process carry on and check it.
struct Title : Game {
    explicit Title(bool canQuit = true) {
        Engine::Application::ClearQuitRequest();
        Engine::Application::SetCanQuit(canQuit);
        keyboard = &Engine::Devices::AddKeyboard();
        Open(GameManager::MAIN_MENU_NAME);
        Frames(2);
    }
    // Runs even when a failed ASSERT leaves the test early, so a request or a disabled quit does
    // not reach the next test.
    ~Title() {
        Engine::Application::ClearQuitRequest();
        Engine::Application::SetCanQuit(true);
    }
    bool Shown(const char* path) const {
        Engine::GameObject* go = world.Find(path);
        // A missing object and an inactive one both count as not shown.
        return go && go->activeInHierarchy();
    }
    void Click(const char* path) {
        // The path must name an existing object with a Button, since neither lookup is checked.
        // The frame afterwards lets the press take effect before the caller looks.
        world.Find(path)->GetComponent<Engine::Button>()->Press();
        Frames(1);
    }
    Engine::GameObject* Selected() const { return Engine::EventSystem::current()->currentSelectedGameObject(); }
};

const char* kConfirm = "Menu/QuitConfirm";
const char* kQuitButton = "Menu/Buttons/QuitButton";

}  // namespace

TEST(TitleQuit, QuitEndsTheRunAndEscapeAsksFirst) {
    struct Case {
        const char* name;
        std::function<void(Title&)> act;
        bool quits;
    };
    const Case cases[] = {
        {"the Quit button", [](Title& t) { t.Click(kQuitButton); }, true},
        {"Escape, then Quit", [](Title& t) {
             t.TapKey("escape");
             t.Click("Menu/QuitConfirm/Card/Quit");
         }, true},
        {"Escape twice", [](Title& t) {
             t.TapKey("escape");
             t.TapKey("escape");
         }, false},
        {"Escape, then Stay", [](Title& t) {
             t.TapKey("escape");
             t.Click("Menu/QuitConfirm/Card/Stay");
         }, false},
        {"Escape, then Enter on the answer it selects", [](Title& t) {
             // Enter acts on the selected button. The question opens with Stay selected, so this
             // answers Stay and no quit is requested.
             t.TapKey("escape");
             t.TapKey("enter");
         }, false},
    };
    for (const Case& c : cases) {
        // Every case gets a new Title, which clears the request left by the one before; otherwise
        // the first case's quit would make "Escape twice" fail.
        Title t;
        ASSERT_TRUE(t.Shown(kQuitButton)) << c.name;
        EXPECT_FALSE(t.Shown(kConfirm)) << c.name;
        // Remembered before acting, because opening the question moves the selection to Stay and
        // closing it has to restore this one.
        Engine::GameObject* before = t.Selected();
        c.act(t);
        EXPECT_EQ(Engine::Application::quitRequested(), c.quits) << c.name;
        if (!c.quits) {
            EXPECT_FALSE(t.Shown(kConfirm)) << c.name;
            EXPECT_EQ(t.Selected(), before) << c.name << ": the selection goes back where it was";
            EXPECT_EQ(t.Scene(), GameManager::MAIN_MENU_NAME) << c.name;
        }
    }
}

TEST(TitleQuit, EscapeShowsTheQuestionWithStaySelected) {
    Title t;
    t.TapKey("escape");
    EXPECT_TRUE(t.Shown(kConfirm));
    EXPECT_EQ(t.Selected(), t.world.Find("Menu/QuitConfirm/Card/Stay"));
    EXPECT_FALSE(Engine::Application::quitRequested());
}

TEST(TitleQuit, WhereTheHostCannotQuitThereIsNoQuit) {
    Title t(false);
    EXPECT_FALSE(t.Shown(kQuitButton));
    t.TapKey("escape");
    EXPECT_FALSE(t.Shown(kConfirm));
    // Calling Quit directly bypasses the menu and shows that the Application itself ignores the
    // request while quitting is off.
    Engine::Application::Quit();
    EXPECT_FALSE(Engine::Application::quitRequested());
}
