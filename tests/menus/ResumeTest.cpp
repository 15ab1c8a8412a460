// Resume: leaving a level mid-way (Home, the level selection, the window
// closing) stores its inputs; Continue on the title replays them through the
// scene and the level stands where the rules model says those inputs lead:
// position, parts, history, keys, doors, pieces and the clock. Data that is
// broken, made for another level or another version of it, is dropped with a
// warning.
#include <gtest/gtest.h>

#include <map>

#include "MenuScene.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/avatar/CommandsManager.h"
#include "game/elements/Door.h"
#include "game/elements/Key.h"
#include "game/avatar/PieceReconstruct.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ResumeKeeper.h"
#include "game/flow/ResumeStore.h"
#include "game/level/LevelAssets.h"
#include "game/rules/State.h"
#include "game/rules/level/LevelBoard.h"
#include "game/ui/CanvasData.h"

using Ashgrove::Core::CommandsManager;
using Ashgrove::Core::ResumeStore;
using MenuTest::Scene;
namespace Rules = Ashgrove::Rules;

namespace {

// A key, its door and a wax piece on the way.
const std::vector<std::string> kRows = {"#########", "#S.a..1.#", "#.####A##", "#......E#", "#########"};

std::string MapText() {
    const MapGeneratorSettings* legend = LevelAssets::Shipped().FindLegend("Default");
    return Rules::ColorMapTextFromRows(kRows, *legend);
}

struct Seen {
    Engine::Vector3 at;
    int parts;
    int history;
    int keysHeld, doorsOpen, piecesTaken;
};

template <typename T>
std::vector<T*> All(Engine::World& world) {
    return world.FindObjectsOfType<T>(true);
}

Seen Look(Scene& s) {
    Seen v{s.Movement().transform().position(), s.Remaining(), CommandsManager::GetCommandsEntered(), 0, 0, 0};
    // Carried, not yet in its door's lock.
    for (Key* k : All<Key>(s.world)) v.keysHeld += k->taked && !(k->myDoor && k->myDoor->opened) ? 1 : 0;
    for (Door* d : All<Door>(s.world)) v.doorsOpen += d->opened ? 1 : 0;
    for (auto* p : All<Ashgrove::Avatar::PieceReconstruct>(s.world)) v.piecesTaken += p->gameObject().activeSelf() ? 0 : 1;
    return v;
}

// Starts a scene playing the fixture map as level 1.
void PlayFixture(Scene& s) {
    Engine::Resources::OverrideText("1", MapText());
    s.world.LoadScene("Gameplay");
    s.Frames(5);
}

std::vector<Rules::Direction> Parse(const char* route) { return *Rules::ParseRoute(route); }

}  // namespace

TEST(Resume, HomeThenContinueRestoresTheStateTheModelGives) {
    Scene s;
    PlayFixture(s);
    // Right to the key, back one, on to the piece; down is a wall (refused).
    const char* route = "R R L R R D R R R";
    const char keys[] = {'d', 'd', 'a', 'd', 'd', 's', 'd', 'd', 'd'};
    for (char k : keys) s.Step(std::string(1, k).c_str());
    s.Seconds(1.5f);
    const Seen before = Look(s);
    const float clock = Ashgrove::Core::LevelManager::Get->timePlaying;
    s.Click("MenuCanvas/PauseButton");
    s.Click("MenuCanvas/PauseMenu/Card/Home");
    s.Frames(3);
    ASSERT_EQ(s.world.activeSceneName(), "MainMenu");
    ASSERT_TRUE(ResumeStore::HasFor(1));
    std::string stored;
    auto left = ResumeStore::FromJson(Engine::PlayerPrefs::GetString(ResumeStore::kSettingsKey, ""), stored);
    ASSERT_TRUE(left) << stored;
    EXPECT_NEAR(left->seconds, clock, 1.2f);

    s.Click("Menu/Buttons/PlayButton");
    ASSERT_TRUE(s.FramesUntil([&] {
        return s.world.activeSceneName() == "Gameplay" && Ashgrove::Core::ResumeKeeper::Get &&
               Ashgrove::Core::ResumeKeeper::Get->resumed();
    }, 600));
    // The last sequences (a key flying to its lock, a piece melting in) end
    // in their own time, as they did for the player.
    s.Seconds(3.f);
    const Seen after = Look(s);

    std::string error;
    auto board = Rules::BoardForLevel(1, &error, MapText());
    ASSERT_TRUE(board) << error;
    const Rules::State model = Rules::StateAfterInputs(*board, Parse(route));
    EXPECT_NEAR(after.at.x, model.x, 1e-3f);
    EXPECT_NEAR(after.at.z, model.z, 1e-3f);
    EXPECT_EQ(after.parts, model.PartsLeft(*board));
    EXPECT_EQ(after.history, model.historyLength);
    int held = 0, open = 0, taken = 0;
    for (size_t i = 0; i < board->keys().size(); ++i) held += model.Key(static_cast<int>(i)) == Rules::State::KeyState::Held;
    for (size_t i = 0; i < board->doors().size(); ++i) open += model.DoorOpen(static_cast<int>(i));
    for (size_t i = 0; i < board->pieces().size(); ++i) taken += model.PieceTaken(static_cast<int>(i));
    EXPECT_EQ(after.keysHeld, held);
    EXPECT_EQ(after.doorsOpen, open);
    EXPECT_EQ(after.doorsOpen, before.doorsOpen);
    EXPECT_EQ(after.piecesTaken, taken);
    // And it is what the player left.
    EXPECT_LT(glm::length(after.at - before.at), 1e-3f);
    EXPECT_EQ(after.parts, before.parts);
    EXPECT_EQ(after.history, before.history);
    EXPECT_EQ(after.piecesTaken, before.piecesTaken);
    // The clock goes on from where it stood (plus the 3 s just waited).
    EXPECT_NEAR(Ashgrove::Core::LevelManager::Get->timePlaying, left->seconds + 3.f, 0.1f);
    EXPECT_NEAR(Ashgrove::Core::CanvasData::Get->timer, left->seconds + 3.f, 0.1f);
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(s.Manager().IsPlaying);
    // Play goes on from there: the walk back undoes the newest step.
    ASSERT_TRUE(s.Step("a"));
    EXPECT_EQ(CommandsManager::GetCommandsEntered(), before.history - 1);
}

TEST(Resume, ClosingTheWindowStoresTheLevelAndAFreshStartClearsIt) {
    Engine::PlayerPrefs::ResetInMemory();
    {
        Scene::keepPrefs = true;
        Scene s;
        PlayFixture(s);
        ASSERT_TRUE(s.Step("d"));
        ASSERT_TRUE(s.Step("d"));
    }  // the world goes away as it does when the window closes
    Scene::keepPrefs = false;
    std::string error;
    auto stored = ResumeStore::FromJson(Engine::PlayerPrefs::GetString(ResumeStore::kSettingsKey, ""), error);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ(stored->level, 1);
    EXPECT_EQ(stored->inputs.size(), 2u);
    // Playing the level again without Continue starts afresh and forgets it.
    Scene::keepPrefs = true;
    Scene again;
    Scene::keepPrefs = false;
    PlayFixture(again);
    EXPECT_FALSE(ResumeStore::HasFor(1));
    EXPECT_EQ(CommandsManager::GetCommandsEntered(), 0);
}

TEST(Resume, BrokenOrOutdatedDataIsDroppedWithAWarning) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    Scene probe;
    PlayFixture(probe);
    const LevelSettings& level = *probe.Manager().currentLevel;
    const std::string fp = ResumeStore::MapFingerprint(level);
    const Case cases[] = {
        {"garbage", "{{{", "not a JSON object"},
        {"old version", R"({"version": 0, "level": 1})", "made by another version of the game"},
        {"bad input", R"({"version": 1, "level": 1, "inputs": "RX", "seconds": 1, "map": ")" + fp + "\"}", "'X' is no input"},
        {"other map", R"({"version": 1, "level": 1, "inputs": "RR", "seconds": 1, "map": "0"})",
         "the level has changed since it was stored"},
        {"other level", R"({"version": 1, "level": 2, "inputs": "RR", "seconds": 1, "map": ")" + fp + "\"}",
         "it is for level 2, not level 1"},
        {"clock", R"({"version": 1, "level": 1, "inputs": "RR", "seconds": -5, "map": ")" + fp + "\"}",
         "the clock is out of range"},
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        Engine::PlayerPrefs::SetString(ResumeStore::kSettingsKey, c.text);
        EXPECT_FALSE(ResumeStore::LoadFor(level).has_value()) << c.name;
        EXPECT_TRUE(log.Contains(std::string("Resume data dropped: ") + c.reason)) << c.name;
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(ResumeStore::kSettingsKey)) << c.name;
    }
    // Good data survives the checks.
    Engine::PlayerPrefs::SetString(ResumeStore::kSettingsKey,
                                   R"({"version": 1, "level": 1, "inputs": "RRL", "seconds": 3.5, "map": ")" + fp + "\"}");
    auto good = ResumeStore::LoadFor(level);
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->inputs.size(), 3u);
}
