// Level records, legends and themes as a hostile author may write them: each
// reader keeps what it can use, leaves out what it cannot with a warning
// naming the file and the field, and never crashes or throws.
#include <gtest/gtest.h>

#include "common/LogWarnings.h"
#include "content/themes/Themes.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/level/LevelAssets.h"

namespace {

// A usable legend, so that a warning in the tests that load it comes from the level records alone.
const char* kLegend = R"({"ground": {"color": "#FFFFFF", "entity": "ground", "prefab": "NormalGround2"},
    "teleporter": {"color": "#FF8080", "entity": "teleporter", "prefab": "Teleporter"},
    "prefabs": [{"color": "#404040", "entity": "wall", "prefab": "Wall", "isObstacle": true}]})";

std::string Warnings(const Engine::LogCapture& log) { return LogWarnings::Of(log); }

}  // namespace

// Loads small record lists and checks which levels survive, where their links lead and what is
// logged. A link must follow the level number of its own record: when an earlier record or link is
// lost, the later ones may not shift by one.
TEST(HostileLevelRecords, EachRecordIsKeptOrLeftOutOnItsOwnAndLinksStayWithTheirRecords) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<int> kept;           // level numbers read, in order
        // Zero can stand for no link because no case uses 0 as a level number.
        std::vector<int> next;           // each kept level's next, 0 for none
        const char* warning;             // a part of the warning, "" for none
    };
    // With levels[0] dropped, its link to 2 goes too, and 2 must still lead to 3, hence {2, 3} and
    // {3, 0}. An unusable nextLevel costs only the link, but an unusable number, star time, start,
    // legend name or music costs the record. 4294967297 is 2^32 + 1, which would pass for level 1
    // if it were cut to 32 bits. Of two records for level 1 the first stays, as its link to itself
    // shows.
    const Case cases[] = {
        {"a next level that is a word", R"({"levels":[{"number":1,"nextLevel":"two"}]})", {1}, {0},
         "levels[0] (level 1): \"nextLevel\" is \"two\""},
        {"a word link before good links", R"({"levels":[{"number":1,"nextLevel":"two"},{"number":2,"nextLevel":3},{"number":3}]})",
         {1, 2, 3}, {0, 3, 0}, "\"nextLevel\" is \"two\""},
        {"a record left out before good links", R"({"levels":[{"number":"one","nextLevel":2},{"number":2,"nextLevel":3},{"number":3}]})",
         {2, 3}, {3, 0}, "levels[0] could not be read"},
        {"a number of 1e300", R"({"levels":[{"number":1e300},{"number":2}]})", {2}, {0},
         "\"number\" is 1e+300, not a whole number"},
        {"a fractional number", R"({"levels":[{"number":1.5}]})", {}, {}, "not a whole number"},
        {"a number beyond 32 bits", R"({"levels":[{"number":4294967297}]})", {}, {}, "not a whole number"},
        {"a link of 1e300", R"({"levels":[{"number":1,"nextLevel":1e300}]})", {1}, {0}, "\"nextLevel\" is 1e+300"},
        {"star times beyond 32 bits", R"({"levels":[{"number":1,"maxTime3Stars":1e20},{"number":2}]})", {2}, {0},
         "\"maxTime3Stars\" is 1e+20"},
        {"a start beyond a float", R"({"levels":[{"number":1,"startLocation":[1e300,0,0]}]})", {}, {}, "startLocation"},
        {"a start of two numbers", R"({"levels":[{"number":1,"startLocation":[0,0]}]})", {}, {}, "startLocation"},
        {"a legend name that is a number", R"({"levels":[{"number":1,"mapSettings":7}]})", {}, {}, "mapSettings"},
        {"music that is a list", R"({"levels":[{"number":1,"soundBackground":[]}]})", {}, {}, "soundBackground"},
        {"a level listed twice", R"({"levels":[{"number":1,"nextLevel":1},{"number":1}]})", {1}, {1}, "listed twice"},
        {"records that are not objects", R"({"levels":[5,"x",[],{"number":4}]})", {4}, {0}, "levels[1] could not be read"},
        {"null fields are absent fields", R"({"levels":[{"number":1,"nextLevel":null,"maxTime3Stars":null}]})", {1}, {0}, ""},
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        LevelAssets assets;
        // Loading reports success exactly when at least one level was kept, so a list whose
        // records are all dropped counts as a failure.
        EXPECT_EQ(assets.LoadFromText(c.json, {{"Default", kLegend}}, "Data/levels.json"), !c.kept.empty()) << c.name;
        std::vector<int> kept, next;
        for (const LevelSettings* l : assets.Levels()) {
            kept.push_back(l->Number());
            next.push_back(l->NextLevel() ? l->NextLevel()->Number() : 0);
        }
        // Vector equality also checks the order: levels come out in the order of their records.
        EXPECT_EQ(kept, c.kept) << c.name;
        EXPECT_EQ(next, c.next) << c.name;
        const std::string warnings = Warnings(log);
        // An empty expectation turns the check round: such a case must log no warning at all,
        // which holds null fields to the same treatment as absent ones.
        if (*c.warning) {
            EXPECT_NE(warnings.find(c.warning), std::string::npos) << c.name << ":\n" << warnings;
            EXPECT_NE(warnings.find("Data/levels.json"), std::string::npos) << c.name << ": the file is named";
        } else {
            EXPECT_EQ(warnings, "") << c.name;
        }
    }
}

// Covers valid JSON of the wrong shape, such as a bare list, a number or "levels" that is not a
// list, as well as cut-off text, a byte order mark before an unclosed list, and empty text. They
// share one message about the whole file, unlike bad records inside a list, which are named by
// index.
TEST(HostileLevelRecords, AFileThatHoldsNoRecordListIsRefusedWithoutThrowing) {
    for (const char* json : {"[]", "42", "\"levels\"", "null", R"({"levels":{}})", R"({"levels":5})", "{}", "{",
                             "\xEF\xBB\xBF[", ""}) {
        Engine::LogCapture log;
        LevelAssets assets;
        EXPECT_FALSE(assets.LoadFromText(json, {{"Default", kLegend}}, "Data/levels.json")) << json;
        EXPECT_TRUE(assets.Levels().empty()) << json;
        EXPECT_NE(Warnings(log).find("Level records in Data/levels.json could not be read"), std::string::npos)
            << json << ": " << Warnings(log);
    }
}

// A legend is taken whole or not at all: one bad value in one row makes FindLegend return null.
// That is stricter than the level list above, where the other records survive.
TEST(HostileLegends, ALegendWithAnUnusableValueIsRefusedNamingTheField) {
    struct Case {
        const char* name;
        // Held as a std::string because with() returns a temporary, which a plain pointer would
        // outlive.
        std::string legend;
        const char* field;
    };
    // Wraps one row in an otherwise usable legend, so the row is the only thing to refuse and its
    // path begins with prefabs[0].
    auto with = [](const std::string& row) {
        return R"({"ground": {"color": "#FFFFFF", "entity": "ground"}, "teleporter": {"color": "#FF8080", "entity": "teleporter"}, "prefabs": [)" +
               row + "]}";
    };
    // A fault inside a field is reported with the field's path, such as prefabs[0].offset. A row
    // that is no object or has no colour is reported by its index alone, and a fault in the legend
    // itself by the top-level key or as "not an object".
    const Case cases[] = {
        {"an offset of 1e300", with(R"({"color": "#404040", "offset": 1e300})"), "prefabs[0].offset"},
        {"an offset that is a text", with(R"({"color": "#404040", "offset": "low"})"), "prefabs[0].offset"},
        {"a colour that is not hex", with(R"({"color": "#GG0000"})"), "prefabs[0].color"},
        {"a colour of 1e300", with(R"({"color": [1e300, 0, 0]})"), "prefabs[0].color"},
        {"a colour of two parts", with(R"({"color": [1, 0]})"), "prefabs[0].color"},
        {"an entity that is a number", with(R"({"color": "#404040", "entity": 5})"), "prefabs[0].entity"},
        {"an unknown entity", with(R"({"color": "#404040", "entity": "dragon"})"), "prefabs[0].entity"},
        {"a flag that is a text", with(R"({"color": "#404040", "isObstacle": "yes"})"), "prefabs[0].isObstacle"},
        {"a row that is a number", with("7"), "prefabs[0]"},
        {"no colour", with(R"({"entity": "wall"})"), "prefabs[0]"},
        {"prefabs that are no list", R"({"ground": {"color": "#FFFFFF"}, "teleporter": {"color": "#FF8080"}, "prefabs": 3})", "prefabs"},
        {"no ground", R"({"teleporter": {"color": "#FF8080"}})", "ground"},
        {"a list for a legend", "[]", "not an object"},
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        LevelAssets assets;
        // The legend is loaded under the name the level asks for, and that name must come back in
        // the warning.
        assets.LoadFromText(R"({"levels":[{"number":1,"mapSettings":"Odd"}]})", {{"Odd", c.legend}});
        EXPECT_EQ(assets.FindLegend("Odd"), nullptr) << c.name;
        const std::string warnings = Warnings(log);
        EXPECT_NE(warnings.find("Map settings \"Odd\" could not be read"), std::string::npos) << c.name << warnings;
        EXPECT_NE(warnings.find(c.field), std::string::npos) << c.name << ": " << warnings;
    }
}

// A theme too is refused whole: ParseTheme gives null for a single bad value, whether it sits in a
// material, in the sky or at the top.
TEST(HostileThemes, AThemeWithAnUnusableValueIsRefusedNamingTheField) {
    // A missing file becomes an empty string, so the check below reports it instead of reading an
    // empty optional.
    const std::string good = Engine::Resources::LoadAssetText("Data/themes/candlelight.json").value_or("");
    ASSERT_FALSE(good.empty());
    // The control: the parser does accept a shipped theme, so the nulls below are not simply its
    // answer to everything.
    ASSERT_NE(Content::ParseTheme("candlelight", good), nullptr);
    // Left without its closing brace on purpose. Each case either closes it with "}}", for the sky
    // and then the theme, or first adds one more sky field, such as the exponent.
    const char* sky = R"("sky": {"top": "#101020", "horizon": "#302040", "bottom": "#000000")";
    struct Case {
        const char* name;
        std::string theme;
        const char* field;
    };
    // 1e39 is just past the largest float, about 3.4e38, though a double holds it. The case
    // therefore fails only if the range is checked against float, not merely against what the JSON
    // number can carry.
    const Case cases[] = {
        {"a float of 1e300", std::string(R"({"materials": [{"name": "m", "color": "#FFFFFF", "floats": {"_Glossiness": 1e300}}], )") + sky + "}}",
         "materials[0].floats._Glossiness"},
        {"a sky exponent that is a text", std::string(R"({"materials": [], )") + sky + R"(, "exponent": "steep"}})", "sky.exponent"},
        {"a sun intensity of 1e39", std::string(R"({"materials": [], )") + sky + R"(, "sunIntensity": 1e39}})", "sky.sunIntensity"},
        {"a material without a name", std::string(R"({"materials": [{"color": "#FFFFFF"}], )") + sky + "}}", "materials[0]"},
        {"a material name that is a number", std::string(R"({"materials": [{"name": 3, "color": "#FFFFFF"}], )") + sky + "}}",
         "materials[0].name"},
        {"materials that are an object", std::string(R"({"materials": {}, )") + sky + "}}", "materials"},
        {"a sky that is a number", R"({"materials": [], "sky": 1})", "sky"},
        {"a list for a theme", "[1]", "not an object"},
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        EXPECT_EQ(Content::ParseTheme("odd", c.theme), nullptr) << c.name;
        const std::string warnings = Warnings(log);
        EXPECT_NE(warnings.find("Theme \"odd\" could not be read"), std::string::npos) << c.name << warnings;
        // The path leads to the innermost field, through the material's index and the name of its
        // float where there is one.
        EXPECT_NE(warnings.find(c.field), std::string::npos) << c.name << ": " << warnings;
    }
}
