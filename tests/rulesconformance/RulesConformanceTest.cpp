// The rules model against the real "Gameplay" scene: random walks played in
// both, compared after every input. The scene is the reference.
#include <gtest/gtest.h>

#include <cmath>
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
    const char* name;
    int level;                      // the shipped level, or the record a fixture plays under
    std::vector<std::string> rows;  // a fixture board; empty for the shipped map
    int walks;
    int inputsPerWalk;
};

std::ostream& operator<<(std::ostream& os, const ConformanceCase& c) { return os << c.name; }

// Small boards that hold every element, and the places where the rules are
// easy to get wrong: pads leading into walls, doors and other pads, ice
// running into pads and doors, keys beside and behind their doors, pieces of
// one and two.
const ConformanceCase kCases[] = {
    {"level1", 1, {}, 24, 40},
    {"level2", 2, {}, 24, 40},
    {"level3", 3, {}, 24, 40},
    {"level4", 4, {}, 24, 40},
    {"level5", 5, {}, 24, 40},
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
     24, 40},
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
};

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

    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>()(c.name)));
    int inputs = 0;
    // How often each event came up: a walk that never meets a pad proves
    // nothing about pads.
    std::map<std::string, int> seen;
    for (int walk = 0; walk < c.walks; ++walk) {
        SceneRun scene(c.level, mapText);
        ASSERT_EQ(scene.totalParts(), board->parts());
        State model = StartState(*board);
        ASSERT_EQ(scene.Look(), FromModel(*board, model)) << "at the start";
        std::string played;
        for (int i = 0; i < c.inputsPerWalk && !model.Over(); ++i) {
            // Mostly ahead into open tiles, so that walks reach the far side
            // of a level; now and then into a wall, or straight back (undos
            // are where rules hide); one walk in three mostly follows the
            // solver toward the flag, so that wins are compared too.
            Direction d = kDirections[random() % 4];
            for (int tries = 0; tries < 3 && Play(*board, model, d).Has(kRefused); ++tries)
                d = kDirections[random() % 4];
            if (model.historyLength > 0 && random() % 6 == 0)
                d = Reverse(model.HistoryAt(model.historyLength - 1));
            if (walk % 3 == 1 && random() % 10 < 7)
                if (const Hint h = NextInput(*board, model); h.next) d = *h.next;
            // And some walks never turn back, to meet the end of the wax.
            if (walk % 3 == 2)
                for (int tries = 0; tries < 4 && Play(*board, model, d).Has(kUndone); ++tries)
                    d = kDirections[random() % 4];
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
        }
    }
    RecordProperty("inputs", inputs);
    std::printf("%s: %d inputs compared;", c.name, inputs);
    for (const auto& [name, count] : seen) std::printf(" %s %d,", name.c_str(), count);
    std::printf("\n");
}

INSTANTIATE_TEST_SUITE_P(Rules, RulesConformance, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ConformanceCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
