/*
 * Builds real boards from colour-map text and looks at the objects, positions and obstacles that
 * result. The fixture gives level 900 a map through a resource override, lets the world run one
 * frame so that the generator builds, and records the board at the moment it is announced. The
 * tests then read that record or the live board, the generator's tables and the log. The last test
 * does the same for the shipped levels, without the fixture or an override.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/elements/Teleporter.h"
#include "game/level/LevelAssets.h"
#include "game/level/MapGenerator.h"

using Engine::Color;
using Engine::Vector3;

namespace {

// A legend whose colours are easy to write in a map: the ground is white, the
// teleporter row the colour of its pads.
const char* kLegend = R"({
  "ground":     {"color": "#FFFFFF", "entity": "ground", "prefab": "NormalGround2", "offset": 0.0},
  "teleporter": {"color": "#FF8080", "entity": "teleporter", "prefab": "Teleporter", "offset": -0.5, "usePairPosition": true},
  "prefabs": [
    {"color": "#000000", "entity": "hole", "prefab": "", "isObstacle": true, "isEmpty": true},
    {"color": "#404040", "entity": "wall", "prefab": "Wall", "isObstacle": true},
    {"color": "#00FF00", "entity": "startFlag", "prefab": "StartGround"},
    {"color": "#FF0000", "entity": "endFlag", "prefab": "End", "offset": 0.25, "useGround": true},
    {"color": "#0000FF", "entity": "teleporter", "prefab": "Wall"}
  ]})";

// The cells spell the legend's hex colours as fractions: #40 is 64 / 255 = 0.2509804 and #80 is
// 128 / 255 = 0.5019608. A change to a colour in the legend needs the same change here.
constexpr const char* W = "1-1-1";
constexpr const char* Hole = "0-0-0";
constexpr const char* Wall = "0.2509804-0.2509804-0.2509804";
constexpr const char* Start = "0-1-0";
constexpr const char* End = "1-0-0";
constexpr const char* Pad = "1-0.5019608-0.5019608";
constexpr const char* Violet = "0.5019608-0-1";  // claimed by no row: a pad too

class Board : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the content is registered by the time a
    // board is built.
    static void SetUpTestSuite() { Content::RegisterAll(); }

    void SetUp() override {
        assets.LoadFromText(R"({"levels": [{"number": 900, "maxTime3Stars": 1, "maxTime2Stars": 2,
                                           "mapSettings": "T", "soundBackground": "x"}]})",
                            {{"T", kLegend}});
        ASSERT_NE(assets.FindLevel(900), nullptr);
    }
    // Overrides are shared through static calls and would otherwise reach the tests that follow.
    void TearDown() override { Engine::Resources::ClearOverrides(); }

    // Builds the board of the given map text as the scene start does.
    MapGenerator& Build(const std::string& text) {
        // The key is the level's map name, its number in decimal, so it must agree with level 900
        // in SetUp.
        Engine::Resources::OverrideText("900", text);
        Engine::GameObject& board = world.CreateGameObject("Board");
        Engine::GameObject& go = world.CreateGameObject("MapGenerator");
        auto& gen = go.AddComponent<MapGenerator>();
        // The settings, the ground and the listener must all be in place before RunFrame, since
        // the board is built and announced within that frame.
        gen.settings = assets.FindLevel(900);
        gen.Ground = &board;
        gen.OnSceneCreated.AddListener([this] {
            ++created;
            built = Instances();
        });
        world.RunFrame(1.f / 60.f);
        return gen;
    }

    // Lists the board's children in creation order, which lets tests index them by cell. The board
    // is found by name, so an old one must be gone before another is built.
    std::vector<std::pair<std::string, Vector3>> Instances() {
        std::vector<std::pair<std::string, Vector3>> out;
        Engine::GameObject* board = world.Find("Board");
        for (Engine::Transform* t : board->transform().children())
            out.emplace_back(t->gameObject().name(), t->position());
        return out;
    }

    // The board as it stood when it was announced: ground tiles start flying
    // in from elsewhere right after.
    std::vector<std::pair<std::string, Vector3>> built;

    // Declared before world so that it is destroyed after it: generators in the world hold
    // pointers to these levels.
    LevelAssets assets;
    Engine::World world;
    int created = 0;
};

// The comma goes in only once there is text before it, so a line has no separator at its start.
std::string Line(std::initializer_list<const char*> cells) {
    std::string s;
    for (const char* c : cells) s += (s.empty() ? "" : ",") + std::string(c);
    return s;
}

bool Near(const Vector3& a, const Vector3& b) { return Engine::NearlyEqual(a, b); }

}  // namespace

// The column becomes x and the row becomes z, both one unit per cell. The four cells give five
// instances because the end flag's row sets useGround: the flag stands at its offset of 0.25 and a
// ground tile is added under it at height 0.
TEST_F(Board, FirstLineIsRowZeroAndCellsAreColumns) {
    MapGenerator& gen = Build(Line({End, Start}) + "\n" + Line({Wall, W}));
    EXPECT_EQ(created, 1);
    EXPECT_EQ(gen.rows(), 2);
    EXPECT_EQ(gen.columns(), 2);
    const auto inst = built;
    // Row by row: the end flag with its ground under it, the start, the wall, a ground tile.
    ASSERT_EQ(inst.size(), 5u);
    EXPECT_EQ(inst[0].first, "End(Clone)");
    EXPECT_TRUE(Near(inst[0].second, {0.f, 0.25f, 0.f}));
    EXPECT_EQ(inst[1].first, "NormalGround2(Clone)");
    EXPECT_TRUE(Near(inst[1].second, {0.f, 0.f, 0.f}));
    EXPECT_EQ(inst[2].first, "StartGround(Clone)");
    EXPECT_EQ(inst[3].first, "Wall(Clone)");
    EXPECT_TRUE(Near(inst[3].second, {0.f, 0.f, 1.f}));
    EXPECT_EQ(inst[4].first, "NormalGround2(Clone)");
    EXPECT_TRUE(Near(inst[4].second, {1.f, 0.f, 1.f}));
    EXPECT_TRUE(Near(gen.StartPosition(), {1.f, 0.f, 0.f}));
    // Obstacles are kept at height -0.5, whatever the height of the instance: the wall itself
    // stands at 0.
    EXPECT_EQ(gen.GetObstaclesPosition(), std::vector<Vector3>{Vector3(0.f, -0.5f, 1.f)});
    EXPECT_EQ(MapGenerator::Get.get(), &gen);
}

TEST_F(Board, HolesBlockWithoutAnInstanceAndTheLastStartWins) {
    MapGenerator& gen = Build(Line({Start, Hole, Start}) + "\n" + Line({W, W, Start}));
    EXPECT_TRUE(Near(gen.StartPosition(), {2.f, 0.f, 1.f}));
    EXPECT_EQ(gen.GetObstaclesPosition(), std::vector<Vector3>{Vector3(1.f, -0.5f, 0.f)});
    // Six cells less the hole, which blocks its tile but creates nothing.
    EXPECT_EQ(Instances().size(), 5u);
}

// An entry per colour holds two ends: the first pad met, and a second that later pads overwrite.
// The pads at (0, 0), (2, 0) and (2, 1) therefore pair the first with the third. The middle one is
// in neither end, yet asking from it leads to the first.
TEST_F(Board, PadsPairByColourAndLeadToTheirTwin) {
    // Pad colour met three times: first and third are kept. Violet once.
    MapGenerator& gen = Build(Line({Pad, W, Pad}) + "\n" + Line({Violet, W, Pad}));
    const Color pad(1.f, 0.5019608f, 0.5019608f, 1.f);
    const Color violet(0.5019608f, 0.f, 1.f, 1.f);
    const auto& table = gen.PairPositionsTable();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_TRUE(Near(gen.GetPairPosition(pad, {0.f, -0.5f, 0.f}), {2.f, 0.f, 1.f}));
    EXPECT_TRUE(Near(gen.GetPairPosition(pad, {2.f, -0.5f, 1.f}), {0.f, 0.f, 0.f}));
    EXPECT_TRUE(Near(gen.GetPairPosition(pad, {2.f, -0.5f, 0.f}), {0.f, 0.f, 0.f})) << "the forgotten middle pad";
    // Pads lie at -0.5 and the answer is raised by 0.5, which is why the twins above come back at
    // height 0. An unset end is the zero vector, so it comes back at 0.5.
    EXPECT_TRUE(Near(gen.GetPairPosition(violet, {0.f, -0.5f, 1.f}), {0.f, 0.5f, 0.f}))
        << "a lone pad leads to the unset second end";
    // A colour with no entry gives back the position that was passed in.
    EXPECT_TRUE(Near(gen.GetPairPosition(Color(0.f, 0.f, 1.f, 1.f), {4.f, 1.f, 4.f}), {4.f, 1.f, 4.f}));
    // Every pad is tinted with its own cell's colour.
    std::vector<Color> tints;
    for (Teleporter* t : world.FindObjectsOfType<Teleporter>()) tints.push_back(t->_localColor);
    ASSERT_EQ(tints.size(), 4u);
    EXPECT_EQ(std::count(tints.begin(), tints.end(), violet), 1);
}

TEST_F(Board, TeleporterRowWithoutATeleporterComponentIsSkippedWithAWarning) {
    Engine::LogCapture log;
    // Blue is a teleporter row whose prefab is Wall, so the instance has no Teleporter to tint.
    // The cell is reported once and the board is still announced.
    Build(Line({"0-0-1", W}));
    EXPECT_EQ(created, 1);
    EXPECT_EQ(log.Count("Teleporter cell (0, 0) has no teleporter component: its colour is not set"), 1u);
}

TEST_F(Board, ObstaclesAreRemovedPerTileAndAddedWithoutCheck) {
    MapGenerator& gen = Build(Line({Wall, W}));
    gen.AddObstacle({0.f, 3.f, 0.f});
    gen.AddObstacle({1.f, 0.f, 0.f});
    gen.AddObstacle({1.f, 0.f, 0.f});
    // The wall's own entry plus three added ones. Tile (0, 0) is now listed twice, as is tile (1,
    // 0), since adding does not look for an existing entry.
    EXPECT_EQ(gen.GetObstaclesPosition().size(), 4u);
    EXPECT_TRUE(Near(gen.GetObstaclesPosition()[1], {0.f, -0.5f, 0.f})) << "stored at the obstacle height";
    Engine::LogCapture log;
    // Only x and z decide the match: height 7 still finds both entries stored at -0.5, which
    // leaves 4 - 2 = 2.
    gen.RemoveObstacle({1.f, 7.f, 0.f});
    EXPECT_EQ(gen.GetObstaclesPosition().size(), 2u) << "both entries of the tile, whatever the height";
    EXPECT_TRUE(log.Lines().empty());
    gen.RemoveObstacle({5.f, 0.f, 5.f});
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Obstacle to remove not found"});
    EXPECT_EQ(gen.GetObstaclesPosition().size(), 2u);
}

TEST_F(Board, ShortOrMissingMapsNeverReadPastTheColours) {
    {
        Engine::LogCapture log;
        // Second line one cell short, and one unreadable cell: 4 colours for 2 x 3.
        MapGenerator& gen = Build(Line({W, "x-1-1", W}) + "\n" + Line({W, W}));
        // The unreadable cell leaves 2 + 2 = 4 colours, and the last line sets the width to 2. Two
        // rows of 2 use up all four, so no shortage is reported although the first line has three
        // cells.
        EXPECT_TRUE(gen.boardBuilt());
        EXPECT_EQ(Instances().size(), 4u);
        EXPECT_TRUE(log.Contains("line0"));
        // The skipped cell shifts later colours; the count still matches 2 x 2.
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("cells are not built"), std::string::npos);
    }
    // Both objects are removed and a frame is run before the next build, because Build uses the
    // same names again and Instances looks the board up by name.
    world.Destroy(world.Find("Board"));
    world.Destroy(world.Find("MapGenerator"));
    world.RunFrame(1.f / 60.f);
    created = 0;
    {
        Engine::LogCapture log;
        MapGenerator& gen = Build(Line({W, W, W}) + "\n" + Line({W}));
        EXPECT_EQ(gen.columns(), 1) << "the column count is the last line's";
        // Of the 3 + 1 = 4 colours only 2 rows times 1 column are used.
        EXPECT_EQ(Instances().size(), 2u);
    }
    world.Destroy(world.Find("Board"));
    world.Destroy(world.Find("MapGenerator"));
    world.RunFrame(1.f / 60.f);
    created = 0;
    {
        Engine::LogCapture log;
        MapGenerator& gen = Build(Line({W, W}) + "\n" + Line({W, W, W}));
        // Here the last line is the longer one: 2 rows of 3 need 6 colours and the map holds 5, so
        // the last cell is left out and counted in the warning.
        EXPECT_EQ(Instances().size(), 5u) << "only the colours that exist";
        EXPECT_EQ(log.Count("Colour map \"900\" holds 5 colours for 2 rows of 3 cells: 1 cell is not built"), 1u);
        EXPECT_TRUE(gen.boardBuilt());
    }
}

TEST_F(Board, AMissingColourMapBuildsNothingAndSaysSo) {
    Engine::LogCapture log;
    Engine::GameObject& go = world.CreateGameObject("MapGenerator");
    auto& gen = go.AddComponent<MapGenerator>();
    // A level whose number has no colour map. It has a valid legend, so the missing map is what
    // stops the build.
    LevelSettings orphan(31999, {}, 1, 2, assets.FindLegend("T"), nullptr, "");
    gen.settings = &orphan;
    gen.OnSceneCreated.AddListener([this] { ++created; });
    world.RunFrame(1.f / 60.f);
    EXPECT_FALSE(gen.boardBuilt());
    // Listeners wait for a finished board, so a failed build must not announce one.
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(log.Contains("Colour map \"31999\" not found: the board is not built"));
}

// Registers the content itself, as it does not use the fixture. Each level gets its own world and
// log, so objects and messages of one level cannot count towards the next.
TEST(ShippedLevels, EveryShippedLevelBuildsWithStartAndEnd) {
    Content::RegisterAll();
    for (const LevelSettings* level : LevelAssets::Shipped().Levels()) {
        Engine::World world;
        Engine::LogCapture log;
        Engine::GameObject& board = world.CreateGameObject("Board");
        auto& gen = world.CreateGameObject("MapGenerator").AddComponent<MapGenerator>();
        gen.settings = level;
        gen.Ground = &board;
        world.RunFrame(1.f / 60.f);
        ASSERT_TRUE(gen.boardBuilt()) << level->Number();
        int ends = 0, starts = 0;
        for (Engine::Transform* t : board.transform().children()) {
            ends += t->gameObject().name() == "End(Clone)";
            starts += t->gameObject().name() == "StartGround(Clone)";
        }
        // Exactly one is required because a second start would silently replace the first, the
        // last one met being the one that counts.
        EXPECT_EQ(starts, 1) << level->Number();
        EXPECT_EQ(ends, 1) << level->Number();
        // The test sets the level itself, so the missing game manager is expected;
        // pads of a second pair wear a colour of their own, which the legend
        // reports as it reads them.
        for (const auto& line : log.Lines())
            if (line.text.rfind("There in not coincidence for ColorPrefabRelation of: ", 0) != 0)
                EXPECT_EQ(line.text, "MapGenerator found no game manager: no level to build");
    }
}
