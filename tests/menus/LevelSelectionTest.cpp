// The level selection of the "LevelsMenu" scene: worlds of six buttons, locks
// and stars from the saved progress, explicit navigation across worlds and
// the slide of the strip.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MenuScene.h"
#include "content/ui/LevelSelect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/input/FocusDefect.h"
#include "game/level/LevelData.h"
#include "game/ui/MenuItem.h"
#include "game/ui/WorldsNavigation.h"

using MenuTest::Scene;

namespace {

// A chain of `n` bare level records, so the strip can be shown longer than
// the shipped game.
struct Chain {
    // Each record sits on the heap behind its own pointer, so its address stays put when the
    // vector grows. SetNextLevel and first() both hand out those raw addresses, while ownership
    // stays here.
    std::vector<std::unique_ptr<LevelSettings>> levels;
    explicit Chain(int n) {
        // Level numbers count from 1 while the vector counts from 0, so levels[0] is level 1 and
        // levels[6] is level 7.
        for (int i = 0; i < n; ++i)
            levels.push_back(std::make_unique<LevelSettings>(i + 1, Engine::Vector3(0.f), 0, 0, nullptr, nullptr, ""));
        // Linking runs after all records exist. It stops one short: with n = 7 the last link made
        // is levels[5] to levels[6], and levels[6] gets no successor, which ends the chain.
        for (int i = 0; i + 1 < n; ++i) levels[i]->SetNextLevel(levels[i + 1].get());
    }
    // Needs a chain of at least one record, since front() on an empty vector is undefined.
    const LevelSettings* first() const { return levels.front().get(); }
};

// Options starts out with the corridor map for "Gameplay", so the rows are emptied here for a
// scene that is all menu.
MenuTest::Options LevelsMenu() {
    MenuTest::Options o;
    o.scene = "LevelsMenu";
    o.rows.clear();
    return o;
}

// The reference belongs to the strip that exists at the moment of the call. Rebuild destroys that
// strip, so from then on use the reference Rebuild returns.
WorldsNavigation& Nav(Scene& s) { return *s.world.FindObjectOfType<WorldsNavigation>(); }

// Rebuilds the strip of the scene from `first` (the scene's own strip is
// taken away first), as a scene with a longer chain would build it.
WorldsNavigation& Rebuild(Scene& s, const LevelSettings* first) {
    // The parent is looked up before the old strip is destroyed, because the new strip has to hang
    // under the same object.
    Engine::GameObject& old = Nav(s).gameObject();
    Engine::GameObject& parent = old.transform().parent()->gameObject();
    s.world.Destroy(&old);
    s.Frames(1);
    WorldsNavigation* made = nullptr;
    {
        // The chain is assigned while the batch is still open, so the navigation already knows its
        // first level when the batch closes and the two frames below run.
        Engine::World::BuildBatch batch(s.world);
        auto selector = Content::BuildLevelSelector(parent, {0.f, 0.f});
        selector.navigation->firstLevel = first;
        made = selector.navigation;
    }
    s.Frames(2);
    return *made;
}

// Wins `level` as the win panel's "Next" does: the next record becomes the
// one to play, then the completion is recorded and `scene` loads.
void Complete(Scene& s, int level, int stars, const std::string& scene) {
    // Loading the settings first gives currentLevel a known record to step on from. After
    // Complete(s, 1, ...) the current level is 2. For the last level of a chain NextLevel() is
    // null, and so is currentLevel when the completion is recorded.
    s.Manager().LoadLevelSettings(level);
    s.Manager().currentLevel = s.Manager().currentLevel->NextLevel();
    s.Manager().NewLevelComplete(level, stars, scene);
}

// The index runs through the buttons of all worlds from 0, so index 6 is level 7, the first of
// world 1. The MenuItem is searched from the button upwards, as it may sit on a parent.
MenuItem& Item(WorldsNavigation& nav, int index) {
    return *nav.buttonsNavigation[index]->gameObject().GetComponentInParent<MenuItem>();
}

}  // namespace

// Seven is the smallest chain that spills over: six buttons fill world 0 and the seventh stands
// alone in world 1.
TEST(LevelSelection, SevenLevelsMakeTwoWorldsLinkedAcrossTheirBorder) {
    Scene s(LevelsMenu());
    Chain chain(7);
    WorldsNavigation& nav = Rebuild(s, chain.first());
    ASSERT_EQ(nav.worlds.size(), 2u);
    ASSERT_EQ(nav.buttonsNavigation.size(), 7u);
    EXPECT_EQ(nav.worlds[0]->transform().childCount(), 6u);
    EXPECT_EQ(nav.worlds[1]->transform().childCount(), 1u);
    auto B = [&](int k) { return nav.buttonsNavigation[k].get(); };
    struct Link {
        int from;
        Engine::Selectable* left;
        Engine::Selectable* right;
        Engine::Selectable* up;
        Engine::Selectable* down;
    };
    // The buttons form rows of two, so left and right are k - 1 and k + 1, up and down k - 2 and k
    // + 2, with null past either end. B(5) leads right to B(6) in the next world, but down would
    // be B(7), which does not exist.
    for (const Link& l : {Link{0, nullptr, B(1), nullptr, B(2)}, Link{3, B(2), B(4), B(1), B(5)},
                          Link{5, B(4), B(6), B(3), nullptr}, Link{6, B(5), nullptr, B(4), nullptr}}) {
        const auto& n = B(l.from)->navigation;
        EXPECT_EQ(n.mode, Engine::Navigation::Mode::Explicit);
        EXPECT_EQ(n.selectOnLeft.get(), l.left) << l.from;
        EXPECT_EQ(n.selectOnRight.get(), l.right) << l.from;
        EXPECT_EQ(n.selectOnUp.get(), l.up) << l.from;
        EXPECT_EQ(n.selectOnDown.get(), l.down) << l.from;
    }
    for (int k = 0; k < 7; ++k) EXPECT_EQ(Item(nav, k).level, k + 1);
    EXPECT_EQ(nav.GetComponent<FocusDefect>()->goSelected.get(), &B(0)->gameObject());
}

TEST(LevelSelection, FreshProgressOpensOnlyTheFirstLevel) {
    Scene s(LevelsMenu());
    WorldsNavigation& nav = Nav(s);
    const int n = MenuTest::ShippedLevels();
    ASSERT_EQ(static_cast<int>(nav.buttonsNavigation.size()), n);
    // Rounds up to whole worlds: 6 levels give 11 / 6 = 1, 7 levels give 12 / 6 = 2.
    ASSERT_EQ(static_cast<int>(nav.worlds.size()), (n + 5) / 6);
    for (int k = 0; k < n; ++k) {
        MenuItem& item = Item(nav, k);
        EXPECT_EQ(item._label->text, std::to_string(k + 1));
        EXPECT_EQ(item._button->interactable(), k == 0) << k;
        // A locked level shows its number at half opacity.
        EXPECT_FLOAT_EQ(item._label->color.a, k == 0 ? 1.f : 0.5f) << k;
        for (auto& star : item._stars) EXPECT_FALSE(star->activeSelf()) << k;
    }
    EXPECT_TRUE(s.log.Contains("Enable: 1"));
    EXPECT_FALSE(s.log.Contains("Enable: 2"));
    EXPECT_FALSE(s.log.Contains("Unlock: 1"));
    // A locked button neither takes a click nor loads anything.
    s.Click(nav.buttonsNavigation[1]->gameObject());
    EXPECT_EQ(s.world.activeSceneName(), "LevelsMenu");
}

TEST(LevelSelection, CompletedLevelsShowTheirStars) {
    Scene s(LevelsMenu());
    Chain chain(7);
    // Three levels won with 3, 1 and 2 stars, each completion coming back here.
    const int scores[] = {3, 1, 2};
    for (int level = 1; level <= 3; ++level) {
        Complete(s, level, scores[level - 1], "LevelsMenu");
        s.Frames(2);
    }
    ASSERT_EQ(s.Manager().GetLastLevelComplete(), 3);
    // The seven-level chain makes sure that levels 4 and 5 have buttons, whatever the length of
    // the shipped game.
    WorldsNavigation& nav = Rebuild(s, chain.first());
    for (int k = 0; k < 3; ++k) {
        MenuItem& item = Item(nav, k);
        EXPECT_TRUE(item._button->interactable());
        for (size_t i = 0; i < item._stars.size(); ++i) {
            EXPECT_TRUE(item._stars[i]->activeSelf());
            bool won = item._stars[i]->GetComponent<Engine::Image>()->sprite == item.starWonSprite;
            // Stars fill from the left: level 2 was won with 1, so its star 0 carries the won
            // sprite and the later ones do not.
            EXPECT_EQ(won, static_cast<int>(i) < scores[k]) << "level " << k + 1 << " star " << i;
        }
    }
    // With level 3 as the last one completed, level 4 is open but shows no stars yet, and level 5
    // stays locked.
    EXPECT_TRUE(Item(nav, 3)._button->interactable());
    for (auto& star : Item(nav, 3)._stars) EXPECT_FALSE(star->activeSelf());
    EXPECT_FALSE(Item(nav, 4)._button->interactable());
}

TEST(LevelSelection, OnlyThePlayableCurrentLevelIsEnlarged) {
    Scene s(LevelsMenu());
    Chain chain(7);
    Complete(s, 1, 2, "LevelsMenu");
    s.Frames(2);
    ASSERT_EQ(s.Manager().CurrentLevel(), 2);
    WorldsNavigation& nav = Rebuild(s, chain.first());
    for (int k = 0; k < 7; ++k) {
        // Completing level 1 both unlocks level 2 and makes it current, so index 1 is the one
        // enlarged.
        float scale = Item(nav, k)._button->transform().localScale().x;
        EXPECT_FLOAT_EQ(scale, k == 1 ? 1.3f : 1.f) << k;
    }
}

TEST(LevelSelection, SelectingAcrossWorldsSlidesTheStrip) {
    Scene s(LevelsMenu());
    Chain chain(7);
    WorldsNavigation& nav = Rebuild(s, chain.first());
    s.Frames(60);
    EXPECT_EQ(nav.currentIndex, 0);
    EXPECT_FALSE(nav.lastButton->interactable());
    EXPECT_TRUE(nav.nextButton->interactable());

    // Selecting B(6) while world 0 shows slides to world 1 and keeps the selection.
    s.Select(nav.buttonsNavigation[6]->gameObject());
    // The index changes at once, while the strip itself needs the 0.7 s below to arrive.
    EXPECT_EQ(nav.currentIndex, 1);
    EXPECT_EQ(s.Selected(), &nav.buttonsNavigation[6]->gameObject());
    s.Seconds(0.7f);
    // The content moves by the opposite of the world's own offset, which brings that world to
    // where world 0 stood.
    EXPECT_NEAR(nav.content->anchoredPosition.x, -nav.worlds[1]->anchoredPosition.x, 1e-3f);
    EXPECT_LT(nav.content->anchoredPosition.x, -100.f);
    EXPECT_TRUE(nav.lastButton->interactable());
    EXPECT_FALSE(nav.nextButton->interactable());

    // Back on world 0, "next" with B(3) selected selects B(6) and slides on.
    nav.TakeMeToLast();
    s.Select(nav.buttonsNavigation[3]->gameObject());
    s.Seconds(0.7f);
    EXPECT_EQ(nav.currentIndex, 0);
    s.Click(nav.nextButton->gameObject());
    EXPECT_EQ(nav.currentIndex, 1);
    EXPECT_EQ(s.Selected(), &nav.buttonsNavigation[6]->gameObject());
    EXPECT_EQ(nav.GetComponent<FocusDefect>()->goSelected.get(), &nav.buttonsNavigation[6]->gameObject());
}

TEST(LevelSelection, TheSlidePullsBackBeforeItMoves) {
    Scene s(LevelsMenu());
    Chain chain(7);
    WorldsNavigation& nav = Rebuild(s, chain.first());
    s.Frames(60);
    const float start = nav.content->anchoredPosition.x;
    nav.TakeMeToNext();
    s.Frames(6);
    // The next world is reached by moving towards negative x, so a larger x after 6 frames (0.1 s)
    // shows the pull in the opposite direction.
    EXPECT_GT(nav.content->anchoredPosition.x, start);
}

TEST(LevelSelection, ChoosingALevelAfterTheWholeGamePlaysIt) {
    Scene s(LevelsMenu());
    const int last = MenuTest::ShippedLevels();
    for (int level = 1; level <= last; ++level) {
        // Winning the last level leaves currentLevel null, so the click on level 2 further down
        // has to set it anew rather than rely on what was played before.
        Complete(s, level, 3, level == last ? "MainMenu" : "LevelsMenu");
        s.Frames(2);
    }
    ASSERT_EQ(s.world.activeSceneName(), "MainMenu");
    s.world.LoadScene("LevelsMenu");
    s.Frames(3);
    WorldsNavigation& nav = Nav(s);
    s.Click(nav.buttonsNavigation[1]->gameObject());
    s.Frames(2);
    EXPECT_EQ(s.world.activeSceneName(), "Gameplay");
    ASSERT_NE(s.Manager().currentLevel, nullptr);
    EXPECT_EQ(s.Manager().currentLevel->Number(), 2);
}

TEST(LevelSelection, KeysWalkTheButtonsAcrossWorlds) {
    Scene s(LevelsMenu());
    Chain chain(7);
    WorldsNavigation& nav = Rebuild(s, chain.first());
    s.Seconds(0.3f);
    s.Select(nav.buttonsNavigation[4]->gameObject());
    s.TapKey("rightArrow");
    EXPECT_EQ(s.Selected(), &nav.buttonsNavigation[5]->gameObject());
    // Waits out the 0.2 s throttle between moves, otherwise the next key press would be dropped.
    s.Seconds(0.25f);
    s.TapKey("rightArrow");
    EXPECT_EQ(s.Selected(), &nav.buttonsNavigation[6]->gameObject());
    EXPECT_EQ(nav.currentIndex, 1);
    s.Seconds(0.25f);
    s.TapKey("upArrow");
    // Up from B(6) is B(4), two back, which also returns the strip to world 0.
    EXPECT_EQ(s.Selected(), &nav.buttonsNavigation[4]->gameObject());
    EXPECT_EQ(nav.currentIndex, 0);
}

TEST(LevelSelection, EscapeOrTheEastButtonLeadsBack) {
    for (bool pad : {false, true}) {
        MenuTest::Options o = LevelsMenu();
        o.gamepad = pad;
        // A new scene for each device, so that the second pass starts in "LevelsMenu" again and
        // not where the first one ended.
        Scene s(o);
        s.Seconds(0.3f);
        if (pad)
            s.Tap(s.gamepad->buttonEast);
        else
            s.TapKey("escape");
        s.Frames(2);
        EXPECT_EQ(s.world.activeSceneName(), "MainMenu") << (pad ? "gamepad" : "keyboard");
    }
}
