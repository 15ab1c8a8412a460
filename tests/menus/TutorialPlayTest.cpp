// The first-time tutorial as a new player meets it on the real "Gameplay"
// scene: its slides cost no time on the star clock, they name the control of
// the device in hand, a press made while a slide fades in counts, and a
// board that walls off a slide's direction neither strands the player nor
// lets a slide pass with nothing to see.
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "engine/ui/Text.h"
#include "game/avatar/MoveBump.h"
#include "game/flow/LevelManager.h"
#include "game/input/DeviceInUse.h"
#include "game/ui/CanvasData.h"
#include "game/ui/tutorial/TutorialController.h"
#include "game/ui/tutorial/TutorialSlide.h"

using Ashgrove::Game::Tutorial::TutorialController;
using Ashgrove::Game::Tutorial::TutorialSlide;
using MenuTest::Scene;

namespace {

MenuTest::Options WithTutorial(std::vector<std::string> rows, bool gamepad = false) {
    Ashgrove::Input::ResetDeviceInUse();
    MenuTest::Options o;
    o.tutorial = true;
    o.gamepad = gamepad;
    o.rows = std::move(rows);
    return o;
}

// An open room, the flag two steps up and one right of the start.
std::vector<std::string> Room() {
    return {"#########", "#.......#", "#.......#", "#.......#", "#...S...#", "#.......#",
            "#....E..#", "#.......#", "#########"};
}

// The walls of the first level: the start tile is open only to the right.
std::vector<std::string> FirstLevelWalls() {
    return {"#######", "#S....#", "#####.#", "#.....#", "#E###.#", "#######"};
}

TutorialController& Controller(Scene& s, bool gamepad = false) {
    const char* name = gamepad ? "GamepadTutorial" : "TouchTutorial";
    return *s.Must("TutorialCanvas").transform().Find(name)->gameObject().GetComponent<TutorialController>();
}

// The slide on screen once it has come up (within two seconds), or null.
Ashgrove::Game::Tutorial::BaseTutorialSlide* NextShown(Scene& s, TutorialController& c, int index) {
    if (!s.FramesUntil([&] { return c._currentSlide == index && c._tutorialSlides[index]->gameObject().activeSelf(); },
                       150))
        return nullptr;
    return c._tutorialSlides[index].get();
}

const char* KeyFor(Engine::Vector2 d) {
    if (d.x > 0.f) return "d";
    if (d.x < 0.f) return "a";
    return d.y > 0.f ? "w" : "s";
}

// Passes the four movement slides, each as soon as it shows.
void PassMovementSlides(Scene& s, TutorialController& c) {
    for (int i = 0; i < 4; ++i) {
        auto* slide = dynamic_cast<TutorialSlide*>(NextShown(s, c, i));
        ASSERT_NE(slide, nullptr) << i;
        s.Step(KeyFor(slide->_direction));
    }
}

// The closing slide: up for two real seconds, then any key.
void PassClosingSlide(Scene& s, TutorialController& c) {
    ASSERT_NE(NextShown(s, c, 4), nullptr);
    s.Seconds(2.1f);
    s.TapKey("space");
    s.Seconds(1.f);
}

}  // namespace

TEST(TutorialPlay, TheSlidesCostNoTimeOnTheStarClock) {
    Scene s(WithTutorial(Room()));
    TutorialController& c = Controller(s);
    auto& level = *Ashgrove::Core::LevelManager::Get;
    PassMovementSlides(s, c);
    PassClosingSlide(s, c);
    ASSERT_TRUE(s.log.Contains("Tutorial finished"));
    // Over ten seconds of slides; the clock has counted only the moment
    // since the moves opened again.
    EXPECT_LT(level.timePlaying, 0.5f);
    EXPECT_EQ(Ashgrove::Core::CanvasData::Get->TimeText(), "00:00");
    // Once the tutorial is over the clock runs, and a quick walk earns three stars.
    ASSERT_TRUE(s.Step("w"));
    ASSERT_TRUE(s.Step("w"));
    EXPECT_GT(level.timePlaying, 1.f);
    ASSERT_TRUE(s.Step("d"));
    ASSERT_TRUE(level.AlreadyWin());
    EXPECT_EQ(level.Stars(), 3);
}

TEST(TutorialPlay, SlidesNameTheControlOfTheDeviceInUse) {
    struct Case {
        const char* name;
        bool gamepad;
        // What the player does while the first slide is up (nothing: the device connected decides).
        void (*use)(Scene&);
        const char* first;
        const char* closing;
    };
    const Case cases[] = {
        {"keyboard", false, [](Scene& s) { s.TapKey("space"); }, "Press W or \xE2\x86\x91 to step up",
         "Press any key to play."},
        {"gamepad", true, [](Scene&) {}, "Push the stick or the pad up", "Press a button to play."},
        {"touch", false,
         [](Scene& s) {
             s.touchscreen->BeginTouch(3, {640, 360});
             s.Frames(2);
             s.touchscreen->EndTouch(3);
             s.Frames(2);
         },
         "Swipe up", "Tap to play."},
    };
    for (const Case& k : cases) {
        Scene s(WithTutorial(Room(), k.gamepad));
        TutorialController& c = Controller(s, k.gamepad);
        auto* first = NextShown(s, c, 0);
        ASSERT_NE(first, nullptr) << k.name;
        k.use(s);
        // The words on the card, as the player reads them.
        auto line = [](Ashgrove::Game::Tutorial::BaseTutorialSlide& slide) {
            Engine::Transform* go = slide.transform().Find("Line");
            auto* text = go ? go->gameObject().GetComponentInChildren<Engine::Text>() : nullptr;
            return text ? text->text : std::string();
        };
        EXPECT_EQ(line(*first), k.first) << k.name;
        // Straight on to the closing slide.
        for (int i = 0; i < 4; ++i) c._tutorialSlides[i]->gameObject().SetActive(false);
        c._currentSlide = 3;
        c.NextSlide();
        auto* closing = NextShown(s, c, 4);
        ASSERT_NE(closing, nullptr) << k.name;
        k.use(s);
        const std::string text = line(*closing);
        EXPECT_NE(text.find(k.closing), std::string::npos) << k.name << ": " << text;
        for (const char* other : {"Press any key", "Press a button", "Tap to play"}) {
            if (std::string(k.closing).find(other) == std::string::npos) {
                EXPECT_EQ(text.find(other), std::string::npos) << k.name << " names " << other;
            }
        }
    }
}

TEST(TutorialPlay, APressWhileTheSlideFadesInCounts) {
    Scene s(WithTutorial(Room()));
    TutorialController& c = Controller(s);
    ASSERT_NE(NextShown(s, c, 0), nullptr);
    // The slide has only begun to fade in.
    EXPECT_TRUE(s.Step("w"));
    EXPECT_EQ(c._currentSlide, 1);
}

TEST(TutorialPlay, SlidesAskFirstForMovesTheBoardAllowsAndAWallShowsItself) {
    Scene s(WithTutorial(FirstLevelWalls()));
    TutorialController& c = Controller(s);
    MoveBump& bump = *s.Avatar().GetComponent<MoveBump>();
    std::string asked;
    for (int i = 0; i < 4; ++i) {
        auto* slide = dynamic_cast<TutorialSlide*>(NextShown(s, c, i));
        ASSERT_NE(slide, nullptr) << i;
        const char* key = KeyFor(slide->_direction);
        asked += key;
        const Engine::Vector3 at = s.Movement().transform().position();
        const int bumps = bump.bumps();
        s.Step(key);
        const bool moved = glm::length(s.Movement().transform().position() - at) > 0.5f;
        // Every slide passes with something to see: a step or a bump into the wall.
        EXPECT_TRUE(moved || bump.bumps() == bumps + 1) << "slide " << i << " (" << key << ")";
        EXPECT_EQ(c._currentSlide, i + 1) << "slide " << i << " (" << key << ")";
    }
    // Right is the only way off the start; back left is the undo; up and
    // down are walled off there and come last.
    EXPECT_EQ(asked, "dasw");
    PassClosingSlide(s, c);
    EXPECT_TRUE(s.log.Contains("Tutorial finished"));
}
