// The rules model against the real "Gameplay" scene: random walks played in
// both, compared after every input. The scene is the reference.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/avatar/BodyDestruction.h"
#include "game/avatar/CommandsManager.h"
#include "game/avatar/PlayerMovement.h"
#include "game/elements/Door.h"
#include "game/elements/Key.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelAssets.h"
#include "game/rules/Solver.h"
#include "game/rules/State.h"
#include "game/rules/level/LevelBoard.h"
#include "game/rules/level/SceneState.h"
#include "tools/play/MovePlayer.h"

namespace {

using namespace Ashgrove::Rules;

// What both sides are compared on.
struct Seen {
    Tile tile;
    int partsLeft = 0;
    int history = 0;
    std::map<std::pair<int, int>, int> keys;   // tile -> 0 lying, 1 held, 2 placed
    std::map<std::pair<int, int>, bool> doors;  // tile -> open
    bool won = false;
    bool lost = false;

    friend bool operator==(const Seen&, const Seen&) = default;
};

std::string Describe(const Seen& s) {
    std::ostringstream o;
    o << "tile (" << s.tile.x << ", " << s.tile.z << ") parts " << s.partsLeft << " history " << s.history;
    for (const auto& [t, k] : s.keys) o << " key(" << t.first << "," << t.second << ")=" << k;
    for (const auto& [t, d] : s.doors) o << " door(" << t.first << "," << t.second << ")=" << (d ? "open" : "shut");
    if (s.won) o << " won";
    if (s.lost) o << " lost";
    return o.str();
}

void PrintTo(const Seen& s, std::ostream* os) { *os << Describe(s); }

Seen FromModel(const Board& board, const State& s) {
    Seen out;
    out.tile = s.tile();
    out.partsLeft = s.PartsLeft(board);
    out.history = s.historyLength;
    for (size_t k = 0; k < board.keys().size(); ++k)
        out.keys[{board.keys()[k].at.x, board.keys()[k].at.z}] = static_cast<int>(s.Key(static_cast<int>(k)));
    for (size_t d = 0; d < board.doors().size(); ++d)
        out.doors[{board.doors()[d].at.x, board.doors()[d].at.z}] = s.DoorOpen(static_cast<int>(d));
    out.won = s.won;
    out.lost = s.lost;
    return out;
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

// One attempt at a level in the real scene, as ashgrove-levels replays it.
class SceneRun {
public:
    SceneRun(int levelNumber, const std::string& mapText) {
        Content::RegisterAll();
        Engine::PlayerPrefs::ResetInMemory();
        level_ = LevelAssets::Shipped().FindLevel(levelNumber);
        Engine::Resources::OverrideText(level_->MapName(), mapText);
        Engine::Devices::Reset();
        world_ = std::make_unique<Engine::World>();
        Content::CreatePersistentObjects(*world_);
        GameManager::Get->LoadLevelSettings(levelNumber);
        world_->LoadSceneImmediate(GameManager::GAMEPLAY_NAME);
        world_->RunFrame(1.f / 60.f);
        avatar_ = world_->Find("Root/Environment/Pipkin");
        body_ = avatar_->GetComponent<Ashgrove::Avatar::BodyDestruction>();
        // The parts as each step ends, before a win's finish rebuilds them.
        avatar_->GetComponent<PlayerMovement>()->MovementCompleted.AddListener(
            [this] { partsAtStepEnd_ = body_->RemainingParts(); });
    }
    ~SceneRun() {
        world_.reset();
        Engine::Devices::Reset();
        Engine::Resources::ClearOverrides();
    }

    int totalParts() const { return body_->TotalParts(); }

    void Play(char move) { PlayMoves(*world_, {move}, 1.f / 60.f); }
    Engine::World& world() { return *world_; }

    Seen Look() const {
        Seen out;
        const Engine::Vector3 p = avatar_->transform().position();
        out.tile = {Round(p.x), Round(p.z)};
        out.won = Ashgrove::Core::LevelManager::Get->AlreadyWin();
        out.lost = Ashgrove::Avatar::AvatarGeneralManager::Get->AnimationState == AnimationState::GAME_OVER;
        out.partsLeft = out.won ? partsAtStepEnd_ : body_->RemainingParts();
        out.history = Ashgrove::Core::CommandsManager::GetCommandsEntered();
        for (Key* k : world_->FindObjectsOfType<Key>(true)) {
            int state = 0;
            const bool placed = k->myDoor && k->myDoor->keyBone && k->transform().parent() == &k->myDoor->keyBone->transform();
            if (placed)
                state = 2;
            else if (k->taked || k->IsFlying())
                state = 1;
            out.keys[{Round(k->initPos.x), Round(k->initPos.z)}] = state;
        }
        for (Door* d : world_->FindObjectsOfType<Door>(true)) {
            const Engine::Vector3 at = d->transform().position();
            out.doors[{Round(at.x), Round(at.z)}] = d->opened;
        }
        return out;
    }

private:
    const LevelSettings* level_ = nullptr;
    std::unique_ptr<Engine::World> world_;
    Engine::GameObject* avatar_ = nullptr;
    Ashgrove::Avatar::BodyDestruction* body_ = nullptr;
    int partsAtStepEnd_ = 0;
};

struct ConformanceCase {
    std::string name;
    int level;                      // the shipped level, or the record a fixture plays under
    std::vector<std::string> rows;  // a fixture board; empty for the shipped map
    int walks;
    int inputsPerWalk;
    // Walks played before the random ones: places where the two once disagreed.
    std::vector<std::string> scripted = {};
};

std::ostream& operator<<(std::ostream& os, const ConformanceCase& c) { return os << c.name; }

// Small boards that hold every element, and the places where the rules are
// easy to get wrong: pads leading into walls, doors and other pads, ice
// running into pads and doors, keys beside and behind their doors, pieces of
// one and two.
const ConformanceCase kFixtures[] = {
    {"fixture_ice_and_pads", 1,
     {"##########",
      "#S.~~.p.##",
      "#.#~#.#.q#",
      "#.~~~..~.#",
      "#q.#.p.~E#",
      "##########"},
     24, 40},
    {"fixture_keys_and_doors", 1,
     {"##########",
      "#S.a.#..E#",
      "#.##A#b..#",
      "#..1.B.2.#",
      "#A2.a#...#",
      "##########"},
     24, 40},
    {"fixture_pad_exits", 1,
     {"###########",
      "#S.p#.q~..#",
      "#..#p#A#..#",
      "#.r#~.a.r.#",
      "#.t...~#.E#",
      "##t#O.1.###",
      "###########"},
     24, 40,
     // Two refused steps back in a row out of a wall that a pad led into:
     // one tap, one undo.
     {"RURDRDUDUL", "RURDRDUDULRUL"}},
    {"fixture_slides_and_keys", 1,
     {"##########",
      "#S~~~a~.A#",
      "#.##~##~.#",
      "#.~~.b~B.#",
      "#2.#..~.E#",
      "##########"},
     24, 40},
    // A key carried out of a pad whose door stands right behind the other
    // pad; ice sliding into pads and pads landing on ice.
    {"fixture_pads_keys_ice", 1,
     {"##########",
      "#Sap#~q..#",
      "#~###.#..#",
      "#~.#Ap~rE#",
      "#.q~r~~..#",
      "##########"},
     24, 40},
    // Ice beside walls: steps back that do not retrace the way, refused
    // steps back, histories longer than the parts.
    {"fixture_ice_turns", 1,
     {"#########",
      "#S.#..E.#",
      "#.a#.~###",
      "#.~A~.1.#",
      "#..~.~~.#",
      "#########"},
     24, 40,
     // Steps back refused over and over: the history outgrows the parts.
     {"URLURRRURLDLUDLU", "RULURRRURLDLUDLUDLU"}},
    // What only broken maps hold: an open edge to walk off, three pads of one
    // colour, two doors of one colour, a key without a door, a hole.
    {"fixture_broken_maps", 1,
     {"..........",
      ".S.p.#A.p.",
      ".a.#.p#A.b",
      ".O.~~.2..E",
      "......1...",
      "##########"},
     24, 40},
};

// Every shipped level, as the level records list them, then the fixtures.
std::vector<ConformanceCase> AllCases() {
    std::vector<ConformanceCase> cases;
    std::ifstream file(std::string(ASHGROVE_SOURCE_ASSETS) + "/Data/levels.json");
    const nlohmann::json records = nlohmann::json::parse(file, nullptr, false);
    if (records.is_object() && records.contains("levels") && records["levels"].is_array())
        for (const auto& level : records["levels"])
            if (level.contains("number") && level["number"].is_number_integer()) {
                const int n = level["number"].get<int>();
                cases.push_back({"level" + std::to_string(n), n, {}, 12, 40});
            }
    cases.insert(cases.end(), std::begin(kFixtures), std::end(kFixtures));
    return cases;
}

class RulesConformance : public ::testing::TestWithParam<ConformanceCase> {};

TEST_P(RulesConformance, RandomWalksAgreeInputByInput) {
    const ConformanceCase& c = GetParam();
    Engine::LogCapture quiet;
    Content::RegisterAll();
    const LevelSettings* level = LevelAssets::Shipped().FindLevel(c.level);
    ASSERT_NE(level, nullptr);
    std::string mapText;
    if (c.rows.empty()) {
        auto text = Engine::Resources::LoadText(level->MapName());
        ASSERT_TRUE(text);
        mapText = *text;
    } else {
        mapText = ColorMapTextFromRows(c.rows, *level->MapSettings());
    }
    std::string error;
    const std::optional<Board> board = BoardForLevel(*level, &error, mapText);
    ASSERT_TRUE(board) << error;

    // The same walks every run; ASHGROVE_RULES_SEED=n plays other ones, for a
    // longer hunt by hand.
    const char* seed = std::getenv("ASHGROVE_RULES_SEED");
    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>()(c.name + (seed ? seed : ""))));
    int inputs = 0;
    // How often each event came up: a walk that never meets a pad proves
    // nothing about pads.
    std::map<std::string, int> seen;
    SolveOptions guide;
    guide.stateBudget = 20000;
    const int walks = c.walks + static_cast<int>(c.scripted.size());
    for (int walk = 0; walk < walks; ++walk) {
        const std::string* script = walk < static_cast<int>(c.scripted.size()) ? &c.scripted[static_cast<size_t>(walk)]
                                                                              : nullptr;
        SceneRun scene(c.level, mapText);
        ASSERT_EQ(scene.totalParts(), board->parts());
        State model = StartState(*board);
        ASSERT_EQ(scene.Look(), FromModel(*board, model)) << "at the start";
        std::string played;
        const int length = script ? static_cast<int>(script->size()) : c.inputsPerWalk;
        for (int i = 0; i < length && !model.Over(); ++i) {
            // Mostly ahead into open tiles, so that walks reach the far side
            // of a level; now and then into a wall, or straight back (undos
            // are where rules hide); one walk in three mostly follows the
            // solver toward the flag, so that wins are compared too.
            Direction d = kDirections[random() % 4];
            for (int tries = 0; tries < 3 && Play(*board, model, d).Has(kRefused); ++tries)
                d = kDirections[random() % 4];
            if (model.historyLength > 0 && random() % 6 == 0)
                d = Reverse(model.HistoryAt(model.historyLength - 1));
            // (A guide needs no proof: a small budget keeps hopeless positions,
            // say above the board, from searching long.)
            if (walk % 3 == 1 && random() % 10 < 7)
                if (const Hint h = NextInput(*board, model, guide); h.next) d = *h.next;
            // And some walks never turn back, to meet the end of the wax.
            if (walk % 3 == 2)
                for (int tries = 0; tries < 4 && Play(*board, model, d).Has(kUndone); ++tries)
                    d = kDirections[random() % 4];
            if (script) d = *DirectionFromChar((*script)[static_cast<size_t>(i)]);
            played += ToChar(d);
            const StepResult step = Play(*board, model, d);
            model = step.state;
            for (const char* name : EventNames(step.events)) ++seen[name];
            if (step.Has(kUndone) && step.Has(kRefused)) ++seen["refused undo"];
            scene.Play(ToChar(d));
            ++inputs;
            const Seen real = scene.Look(), rules = FromModel(*board, model);
            ASSERT_EQ(real, rules) << c.name << " walk " << walk << " after \"" << played << "\"\n  scene: "
                                   << Describe(real) << "\n  rules: " << Describe(rules);
            // The whole state as the scene's components hold it: the history
            // move by move, the flag a refused step back leaves, the pieces.
            std::optional<State> read = StateFromScene(*board, scene.world());
            ASSERT_TRUE(read);
            if (model.won) read->melted = model.melted;  // the win has begun to rebuild the body
            ASSERT_TRUE(*read == model) << c.name << " walk " << walk << " after \"" << played
                                        << "\": the scene's history " << FormatRoute(read->History()) << " skip "
                                        << read->skipMelt << " pieces " << read->piecesTaken << ", the rules' "
                                        << FormatRoute(model.History()) << " skip " << model.skipMelt << " pieces "
                                        << model.piecesTaken;
        }
    }
    RecordProperty("inputs", inputs);
    std::printf("%s: %d inputs compared;", c.name.c_str(), inputs);
    for (const auto& [name, count] : seen) std::printf(" %s %d,", name.c_str(), count);
    std::printf("\n");
}

TEST(RulesScene, AHintForThePositionOnScreen) {
    Engine::LogCapture quiet;
    Content::RegisterAll();
    const std::vector<std::string> rows{"##########", "#Sap#~q..#", "#~###.#..#",
                                        "#~.#Ap~rE#", "#.q~r~~..#", "##########"};
    const std::string map = ColorMapTextFromRows(rows, *LevelAssets::Shipped().FindLevel(1)->MapSettings());
    SceneRun scene(1, map);
    const std::string moves = "UUDR";
    for (char m : moves) scene.Play(m);
    std::string error;
    const std::optional<Board> board = BoardForScene(scene.world(), &error);
    ASSERT_TRUE(board) << error;
    EXPECT_EQ(board->pads().size(), 6u);
    EXPECT_EQ(board->keys().size(), 1u);
    const std::optional<State> now = StateFromScene(*board, scene.world());
    ASSERT_TRUE(now);
    EXPECT_EQ(*now, StateAfterInputs(*board, *ParseRoute(moves)));
    const Hint hint = NextInput(*board, *now);
    ASSERT_TRUE(hint.next);
    // Following the hints from the screen wins in as many inputs as promised.
    const int promised = hint.movesToWin;
    int played = 0;
    while (played < 40) {
        const std::optional<State> s = StateFromScene(*board, scene.world());
        ASSERT_TRUE(s);
        if (s->won) break;
        const Hint h = NextInput(*board, *s);
        ASSERT_TRUE(h.next);
        scene.Play(ToChar(*h.next));
        ++played;
    }
    EXPECT_EQ(played, promised);
    EXPECT_TRUE(scene.Look().won);
}

TEST(RulesScene, EachWorldKeepsItsOwnHistory) {
    // A level tool or a test may start a second level while one is played:
    // the second commands manager must not empty the first one's history.
    Engine::LogCapture quiet;
    Content::RegisterAll();
    const std::string map = *Engine::Resources::LoadText("1");
    SceneRun first(1, map);
    first.Play('R');
    first.Play('R');
    {
        SceneRun second(1, map);
        second.Play('R');
        EXPECT_EQ(Ashgrove::Core::CommandsManager::GetCommandsEntered(), 1);
    }
    first.world().RunFrame(1.f / 60.f);
    EXPECT_EQ(Ashgrove::Core::CommandsManager::GetCommandsEntered(), 2);
    const std::optional<Board> board = BoardForScene(first.world());
    ASSERT_TRUE(board);
    EXPECT_EQ(StateFromScene(*board, first.world())->historyLength, 2);
}

INSTANTIATE_TEST_SUITE_P(Rules, RulesConformance, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<ConformanceCase>& info) {
                             return info.param.name;
                         });

}  // namespace
