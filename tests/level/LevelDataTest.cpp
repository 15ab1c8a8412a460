/*
 * Checks level data without building a scene: star limits, legend lookup by colour, colour-map
 * text and the level list. The small legends made here hold the same colour in more than one row,
 * so that the order of the lookup shows in its result. Log captures are part of most checks,
 * because a fallback row or a dropped cell can look like a good result until the log is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/level/ColorMap.h"
#include "game/level/LevelAssets.h"
#include "game/level/LevelData.h"

using Engine::Color;

namespace {

// Fixes the offset at zero and the four flags at false, so rows differ only in colour, entity and
// prefab.
ColorPrefabRelation Row(Color c, MapEntity e, const char* prefab) {
    return ColorPrefabRelation(c, e, prefab, 0.f, false, false, false, false);
}

const Color kRed(1.f, 0.f, 0.f, 1.f);
const Color kWhite(1.f, 1.f, 1.f, 1.f);
// 0.5019608 is 128 / 255 to seven digits, the value of #80 in a hex colour.
const Color kPad(1.f, 0.5019608f, 0.5019608f, 1.f);

// Red is listed twice, and white is both the ground and a listed row. The lookup must therefore
// choose: the earlier row for red, the listed iceCube row for white.
MapGeneratorSettings Legend() {
    return MapGeneratorSettings("test", Row(kWhite, MapEntity::ground, "NormalGround2"),
                                Row(kPad, MapEntity::teleporter, "Teleporter"),
                                {Row(kRed, MapEntity::endFlag, "End"), Row(kRed, MapEntity::wall, "Wall"),
                                 Row(kWhite, MapEntity::iceCube, "IceGround")});
}

}  // namespace

TEST(LevelSettings, StarsByTime) {
    struct Case {
        int three, two;
        float time;
        int stars;
    };
    // Both limits are inclusive and the three-star limit is tried first. With 10 and 20, a time of
    // 10 earns three stars and 10.01 two. With the limits swapped to 20 and 10, a time of 15 still
    // earns three, and 20.5 falls straight to one because it is past both. NAN fails every
    // comparison and so ends at one star.
    const Case cases[] = {
        {10, 20, 0.f, 3},   {10, 20, 10.f, 3},  {10, 20, 10.01f, 2}, {10, 20, 20.f, 2},
        {10, 20, 21.f, 1},  {20, 10, 20.f, 3},  {20, 10, 20.5f, 1},  {20, 10, 15.f, 3},
        {10, 20, NAN, 1},   {0, 0, 0.f, 3},     {10, 20, -5.f, 3},
    };
    for (const Case& c : cases) {
        LevelSettings level(1, {}, c.three, c.two, nullptr, nullptr, "");
        EXPECT_EQ(level.GetStarts(c.time), c.stars) << c.three << "/" << c.two << " at " << c.time;
    }
}

// The name is the key under which a level's colour map is looked up, so the sign stays and no
// padding is added.
TEST(LevelSettings, MapNameIsTheDecimalLevelNumber) {
    EXPECT_EQ(LevelSettings(12, {}, 0, 0, nullptr, nullptr, "").MapName(), "12");
    EXPECT_EQ(LevelSettings(-3, {}, 0, 0, nullptr, nullptr, "").MapName(), "-3");
    EXPECT_EQ(LevelSettings(0, {}, 0, 0, nullptr, nullptr, "").MapName(), "0");
}

TEST(MapGeneratorSettings, GetPrefabPicksTheRightRow) {
    const MapGeneratorSettings legend = Legend();
    struct Case {
        Color color;
        MapEntity entity;
        bool warns;
    };
    const Case cases[] = {
        {kRed, MapEntity::endFlag, false},                                   // listed twice: the earlier row
        {kWhite, MapEntity::iceCube, false},                                 // in the list and the ground
        {kPad, MapEntity::teleporter, false},                                // the teleporter's own colour
        {Color(0.5019608f, 0.f, 1.f, 1.f), MapEntity::teleporter, true},     // claimed by nobody
        {Color(1.f, 0.000005f, 0.f, 1.f), MapEntity::endFlag, false},        // within the tolerance
        {Color(1.f, 0.0001f, 0.f, 1.f), MapEntity::teleporter, true},        // outside it
        {Color(1.f, 0.f, 0.f, 0.f), MapEntity::teleporter, true},            // alpha counts
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        EXPECT_EQ(legend.GetPrefab(c.color).Entity(), c.entity) << Engine::ToString(c.color);
        // The teleporter row answers both for its own colour and for colours no row claims, so the
        // entity alone cannot tell a match from the fallback. The single log line does.
        EXPECT_EQ(log.Lines().size(), c.warns ? 1u : 0u) << Engine::ToString(c.color);
    }
    Engine::LogCapture log;
    legend.GetPrefab(Color(0.5019608f, 0.f, 1.f, 1.f));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
    // The exact wording matters beyond this test: the shipped-levels test in MapGeneratorTest.cpp
    // lets messages through by the same opening words.
    EXPECT_EQ(log.Lines()[0].text,
              "There in not coincidence for ColorPrefabRelation of: RGBA(0.502, 0.000, 1.000, 1.000)");
}

// With an empty list, white must still be found in the ground row before the lookup falls back to
// the teleporter row.
TEST(MapGeneratorSettings, GroundWinsOverTheTeleporterWhenNotListed) {
    MapGeneratorSettings legend("t", Row(kWhite, MapEntity::ground, "NormalGround2"),
                                Row(kPad, MapEntity::teleporter, "Teleporter"), {});
    EXPECT_EQ(legend.GetPrefab(kWhite).Entity(), MapEntity::ground);
}

TEST(ColorMap, ParsesCellsAndReportsBadOnes) {
    struct Case {
        const char* text;
        int rows, columns;
        size_t colours;
        std::vector<std::string> log;
    };
    // A bad cell logs two texts, its line and its first component, and adds no colour, yet it
    // still counts as a cell. "1-1-1,,1-1-1" is thus 3 columns with 2 colours, and the text with
    // "abc" is 4 rows of 2 columns with 3 + 1 = 4 colours. Code that walks rows times columns may
    // not assume a colour for each cell.
    const Case cases[] = {
        {"1-0-0,0-1-0\n0-0-1,1-1-1", 2, 2, 4, {}},
        {"1-0-0,0-1-0\r\n0-0-1,1-1-1\r\n", 2, 2, 4, {}},        // CRLF, trailing break adds no row
        {" 1 -\t0-0 ,0-1-0", 1, 2, 2, {}},                       // white space around components
        {"1-0-0-0.5,0-1-0", 1, 2, 2, {}},                        // parts after the third ignored
        {"1-1-1\n1-1-1\n1-1-1\nabc-0-0,1-1-1", 4, 2, 4,
         {"line3", "abc",
          "Colour map lines have unequal length: line 3 holds 2 cells, line 0 holds 1; the board is 2 cells wide"}},
        {"1-0,1-1-1", 1, 2, 1, {"line0", "1"}},
        {"1-1-1,,1-1-1", 1, 3, 2, {"line0", ""}},
        {"0.5019608-0-1", 1, 1, 1, {}},
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        ColorMapData map = ParseColorMap(c.text);
        EXPECT_EQ(map.rows, c.rows) << c.text;
        EXPECT_EQ(map.columns, c.columns) << c.text;
        EXPECT_EQ(map.colors.size(), c.colours) << c.text;
        EXPECT_EQ(log.Texts(), c.log) << c.text;
        // Alpha is 1 even for the cell written with a fourth part of 0.5.
        for (const Color& col : map.colors) EXPECT_EQ(col.a, 1.f);
    }
    EXPECT_NEAR(ParseColorMap("0.5019608-0-1").colors[0].r, 128.f / 255.f, 1e-7f);
}

TEST(ColorMap, ComponentsAreWrittenAsTheReaderReadsThem) {
    EXPECT_EQ(FormatColorComponent(0.f), "0");
    EXPECT_EQ(FormatColorComponent(1.f), "1");
    EXPECT_EQ(FormatColorComponent(128.f / 255.f), "0.5019608");
    // Writes and reads back each of the 256 steps of an 8-bit channel. The minus sign separates
    // components, so the written number may not contain one, as an exponent like e-05 would.
    for (int v = 0; v < 256; ++v) {
        const float f = static_cast<float>(v) / 255.f;
        ColorMapData map = ParseColorMap(FormatColorComponent(f) + "-0-0");
        ASSERT_EQ(map.colors.size(), 1u) << v;
        EXPECT_TRUE(Engine::NearlyEqual(map.colors[0], Color(f, 0.f, 0.f, 1.f))) << v;
    }
}

TEST(LevelAssets, ShippedLevelsFormAChainWithTheirLegends) {
    LevelAssets& assets = LevelAssets::Shipped();
    ASSERT_NE(assets.FirstLevel(), nullptr);
    int count = 0;
    // The limit of 100 stops the walk if the links form a loop; the count then reaches 100 and the
    // last check fails instead of the test hanging.
    for (const LevelSettings* l = assets.FirstLevel(); l && count < 100; l = l->NextLevel(), ++count) {
        EXPECT_NE(l->MapSettings(), nullptr) << l->Number();
        EXPECT_FALSE(l->SoundBackground().empty()) << l->Number();
    }
    EXPECT_GE(count, 3);
    EXPECT_LT(count, 100) << "the chain ends";
}

TEST(LevelAssets, BrokenRecordsAreSkippedWithAWarning) {
    const std::string legend = R"({"ground": {"color": "#FFFFFF", "entity": "ground", "prefab": "NormalGround2"},
        "teleporter": {"color": "#FF8080", "entity": "teleporter", "prefab": "Teleporter", "offset": -0.5},
        "prefabs": []})";
    // The first record is sound, the second asks for a legend that was not given, and the third
    // has a word for its number. The first must come through with its legend attached.
    const std::string levels = R"({"levels": [
        {"number": 1, "maxTime3Stars": 5, "maxTime2Stars": 9, "mapSettings": "L", "nextLevel": 2, "soundBackground": "a"},
        {"number": 2, "maxTime3Stars": 5, "maxTime2Stars": 9, "mapSettings": "Missing", "soundBackground": "b"},
        {"number": "three"}]})";
    Engine::LogCapture log;
    LevelAssets assets;
    assets.LoadFromText(levels, {{"L", legend}});
    ASSERT_NE(assets.FindLevel(1), nullptr);
    EXPECT_EQ(assets.FindLevel(1)->MapSettings()->Teleporter().Offset(), -0.5f);
    EXPECT_EQ(assets.FindLevel(1)->MaxTime2Stars(), 9);
    EXPECT_FALSE(log.Lines().empty());
    // Bad data may be reported only as warnings, so an entry at another level fails the test.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, Engine::LogLevel::Warning) << line.text;
}
