// Hints: following the arrow from the start wins the level in the fewest
// inputs; from a position with no way to the flag, the hint says how many
// steps back the way is, and walking back that far makes it point on again.
// The hints used are counted, shown on the win panel and marked in the level
// selection.
#include <gtest/gtest.h>

#include <functional>

#include "MenuScene.h"
#include "game/avatar/CommandsManager.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelAssets.h"
#include "game/rules/Solver.h"
#include "game/rules/level/LevelBoard.h"
#include "game/ui/HintController.h"
#include "game/ui/WinMenu.h"

using Ashgrove::Level::UI::HintController;
using Ashgrove::Level::UI::HintedLevels;
using MenuTest::Scene;
namespace Rules = Ashgrove::Rules;

namespace {

const char* KeyFor(Rules::Direction d) {
    switch (d) {
        case Rules::Direction::Up: return "w";
        case Rules::Direction::Down: return "s";
        case Rules::Direction::Left: return "a";
        case Rules::Direction::Right: return "d";
    }
    return "space";
}

// A key to fetch off the straight way, its door before the flag, and a wax
// piece worth the detour.
const std::vector<std::string> kRows = {"#######", "#.a.###", "#S..A.E", "#.1.###", "#######"};

void PlayFixture(Scene& s, const std::vector<std::string>& rows) {
    const MapGeneratorSettings* legend = LevelAssets::Shipped().FindLegend("Default");
    Engine::Resources::OverrideText("1", Rules::ColorMapTextFromRows(rows, *legend));
    s.world.LoadScene("Gameplay");
    s.Frames(5);
}

}  // namespace

TEST(Hints, FollowingTheArrowWinsInTheFewestInputs) {
    Scene s;
    PlayFixture(s, kRows);
    auto board = Rules::BoardForLevel(1, nullptr, Rules::ColorMapTextFromRows(kRows, *LevelAssets::Shipped().FindLegend("Default")));
    ASSERT_TRUE(board);
    const Rules::LevelReport report = Rules::SolveLevel(*board);
    ASSERT_TRUE(report.solvable);
    int steps = 0;
    for (; steps < 40 && !Ashgrove::Core::LevelManager::Get->AlreadyWin(); ++steps) {
        s.TapKey("h");
        HintController* hints = HintController::Get.get();
        ASSERT_TRUE(hints && hints->lastHint) << "step " << steps;
        if (hints->lastHint->won) break;
        ASSERT_TRUE(hints->lastHint->next) << "step " << steps;
        EXPECT_EQ(hints->lastHint->movesToWin, report.minMoves - steps);
        EXPECT_TRUE(HintController::Get->arrow->activeSelf());
        ASSERT_TRUE(s.Step(KeyFor(*hints->lastHint->next))) << "step " << steps;
        EXPECT_FALSE(HintController::Get->arrow->activeSelf()) << "the arrow goes once the child moves";
    }
    ASSERT_TRUE(s.FramesUntil([&] { return Ashgrove::Core::LevelManager::Get->AlreadyWin(); }, 120))
        << "at " << s.Movement().transform().position().x << "," << s.Movement().transform().position().z << " after "
        << steps << " route " << Rules::FormatRoute(report.route) << " won " << Ashgrove::Core::LevelManager::Get->AlreadyWin()
        << " history " << Ashgrove::Core::CommandsManager::GetCommandsEntered() << " log " << [&] {
               std::string t;
               for (auto d : s.Input().inputLog) t += "UDLR"[static_cast<int>(d)];
               return t;
           }();
    EXPECT_EQ(steps, report.minMoves);
    EXPECT_EQ(HintController::Get->hintsUsed, steps);
    // The win panel counts them; the level selection marks the level.
    EXPECT_EQ(Ashgrove::Level::UI::WinMenu::CurrentSummary().hints, steps);
    EXPECT_EQ(Ashgrove::Level::UI::WinMenu::CurrentSummary().fewestInputs, report.minMoves) << "the solver's minimum";
    ASSERT_TRUE(s.FramesUntil([&] { return s.Shown("MenuCanvas/WinMenu"); }, 600));
    s.Click("MenuCanvas/WinMenu/Card/Next");
    EXPECT_TRUE(HintedLevels::Contains(1));
    s.world.LoadScene("LevelsMenu");
    s.Frames(3);
    int shown = 0, marks = 0;
    std::function<void(Engine::GameObject&)> walk = [&](Engine::GameObject& go) {
        if (go.name() == "HintMark") {
            ++marks;
            shown += go.activeSelf() ? 1 : 0;
        }
        for (Engine::Transform* c : go.transform().children()) walk(c->gameObject());
    };
    for (Engine::GameObject* root : s.world.RootObjects()) walk(*root);
    EXPECT_EQ(marks, MenuTest::ShippedLevels());
    EXPECT_EQ(shown, 1) << "only the level won with hints";
}

TEST(Hints, WithNoWayToTheFlagTheHintSaysSo) {
    // The flag lies behind a door whose key is nowhere: no win from anywhere.
    const std::vector<std::string> rows = {"#######", "#S..A.E", "#######"};
    Scene s;
    PlayFixture(s, rows);
    ASSERT_TRUE(s.Step("d"));
    s.TapKey("h");
    HintController* hints = HintController::Get.get();
    ASSERT_TRUE(hints && hints->lastHint);
    EXPECT_FALSE(hints->lastHint->next);
    EXPECT_FALSE(hints->lastHint->undos) << "no state on the way back is winnable either";
    EXPECT_EQ(s.Must("Canvas/HintMessage").GetComponent<Engine::Text>()->text,
              HintController::MessageFor(*hints->lastHint));
    EXPECT_NE(HintController::MessageFor(*hints->lastHint).find("restart"), std::string::npos);
    EXPECT_FALSE(hints->arrow->activeSelf());
    // The message for a way back names the steps.
    Rules::Hint back;
    back.undos = 3;
    EXPECT_EQ(HintController::MessageFor(back), "No way to the flag from here: walk back 3 steps (Z undoes), or restart (R)");
}

TEST(Hints, HudButtonAndPadButtonAskToo) {
    Scene s({.gamepad = true});
    PlayFixture(s, kRows);
    s.Click("Canvas/HintButton");
    EXPECT_EQ(HintController::Get->hintsUsed, 1);
    s.Tap(s.gamepad->buttonNorth);
    EXPECT_EQ(HintController::Get->hintsUsed, 2);
    EXPECT_NE(s.Must("Canvas/HintMessage").GetComponent<Engine::Text>()->text.find("Hint: go"), std::string::npos);
}
