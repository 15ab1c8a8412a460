// The progress record's stored form: what is written, what reads back, and
// what is refused.
#include <gtest/gtest.h>

#include <limits>

#include "game/flow/GameData.h"

namespace {

// The arguments are the stars by level, the highest level completed and the level to play.
// Record({3, 2}, 2, 3) is a player who won level 1 with 3 stars and level 2 with 2, and plays
// level 3 next.
GameData Record(std::vector<int32_t> scores, int32_t last, int32_t current) {
    GameData d;
    d.levelsScore = std::move(scores);
    d.lastLevelUnLock = last;
    d.currentLevel = current;
    return d;
}

}  // namespace

// These initial values matter beyond construction: they are also what FromXml leaves in place for
// elements a document does not have.
TEST(GameData, StartsEmpty) {
    GameData d;
    EXPECT_TRUE(d.levelsScore.empty());
    EXPECT_EQ(d.lastLevelUnLock, 0);
    EXPECT_EQ(d.currentLevel, 0);
}

TEST(GameData, TwoLevelsDoneAndTheThirdToPlayIsWrittenInTheStoredLayout) {
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
        "<GameData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
        "  <levelsScore>\n"
        "    <int>3</int>\n"
        "    <int>2</int>\n"
        "  </levelsScore>\n"
        "  <lastLevelUnLock>2</lastLevelUnLock>\n"
        "  <currentLevel>3</currentLevel>\n"
        "</GameData>";
    // The comparison is character by character, so the declaration, the two namespaces, the
    // two-space indent and the lack of a final line break all belong to the stored form.
    EXPECT_EQ(Record({3, 2}, 2, 3).ToXml(), expected);
}

TEST(GameData, AnEmptyScoreListIsAnEmptyElementAndReadsBackEmpty) {
    // With no scores the list is still written, as one self-closing element, so this branch of the
    // writer differs from the one that puts each score on a line of its own.
    const std::string xml = Record({}, 0, 1).ToXml();
    EXPECT_NE(xml.find("<levelsScore />"), std::string::npos) << xml;
    auto back = GameData::FromXml(xml);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->levelsScore.empty());
    EXPECT_EQ(back->currentLevel, 1);
}

TEST(GameData, RecordsSurviveTheRoundTrip) {
    // Both ends of the allowed range, limit and -limit, are themselves valid, so they come back
    // unchanged and without a warning. Small negative numbers such as -2 and -3 pass too: reading
    // checks the range of a level number, not whether such a level exists.
    const int32_t limit = GameData::kLevelNumberLimit;
    for (const GameData& d : {Record({}, 0, 0), Record({1}, 1, 2), Record({3, 2, 1, 0, 3}, 5, 6),
                              Record({0, 3}, limit, -limit), Record({}, -2, -3)}) {
        std::vector<std::string> warnings;
        auto back = GameData::FromXml(d.ToXml(), nullptr, &warnings);
        ASSERT_TRUE(back) << d.ToXml();
        EXPECT_EQ(*back, d) << d.ToXml();
        EXPECT_TRUE(warnings.empty()) << d.ToXml();
    }
}

// Values no game can have produced are brought into range, each with a word,
// and the rest of the record is kept.
TEST(GameData, ValuesBeyondWhatAGameHoldsAreBroughtIntoRangeWithAWarning) {
    const int32_t big = std::numeric_limits<int32_t>::max(), small = std::numeric_limits<int32_t>::min();
    const int32_t limit = GameData::kLevelNumberLimit;
    struct Case {
        const char* name;
        GameData stored;
        GameData read;
        size_t warnings;
    };
    // Stars are held to 0..3 and both level numbers to -limit..limit, with one warning per value
    // changed. In the 32-bit extremes case the scores -1, max, min become 0, 3, 0, the highest
    // completed becomes -limit and the current level limit: five changes, five warnings.
    const Case cases[] = {
        {"negative score", Record({-3, 2}, 2, 3), Record({0, 2}, 2, 3), 1},
        {"score above three stars", Record({99, 1}, 2, 3), Record({3, 1}, 2, 3), 1},
        {"32-bit extremes", Record({-1, big, small}, small, big), Record({0, 3, 0}, -limit, limit), 5},
        {"unlock at the top of 32 bits", Record({3}, big, 1), Record({3}, limit, 1), 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        auto back = GameData::FromXml(c.stored.ToXml(), nullptr, &warnings);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(*back, c.read) << c.name;
        EXPECT_EQ(warnings.size(), c.warnings) << c.name;
    }
    // "The level after the last one unlocked" still fits.
    auto back = GameData::FromXml(Record({}, big, 0).ToXml());
    ASSERT_TRUE(back);
    EXPECT_LT(back->lastLevelUnLock, big);
}

// The order of the arguments to Merge matters. Stars and the highest completed level take the
// larger of the two sides, but the current level comes from the second argument alone.
TEST(GameData, MergingKeepsTheBestOfBothAndMyCurrentLevel) {
    struct Case {
        const char* name;
        GameData stored, mine, merged;
    };
    // In the first case level 1 keeps max(3, 0) = 3, level 2 stays 0, and level 3, which only the
    // second list has, brings its 2. The highest completed is max(2, 3) = 3 and the current level
    // is 4. In the third case the stored copy is further on at 4, yet the current level stays 2.
    const Case cases[] = {
        {"each won a different level", Record({3, 0}, 2, 3), Record({0, 0, 2}, 3, 4), Record({3, 0, 2}, 3, 4)},
        {"the better stars win either way", Record({1, 3}, 2, 1), Record({2, 1}, 2, 2), Record({2, 3}, 2, 2)},
        {"the other copy went further", Record({3, 3, 3}, 3, 4), Record({1}, 1, 2), Record({3, 3, 3}, 3, 2)},
        {"nothing stored yet", Record({}, 0, 0), Record({2}, 1, 2), Record({2}, 1, 2)},
    };
    for (const Case& c : cases) EXPECT_EQ(GameData::Merge(c.stored, c.mine), c.merged) << c.name;
}

TEST(GameData, ReadsAnyDocumentOfTheStoredShape) {
    struct Case {
        const char* name;
        const char* text;
        GameData expected;
    };
    // Elements are matched by name, not by position. Blanks around a number and a leading plus are
    // accepted, and an unknown element inside the score list takes up no slot, so the note after
    // the 1 leaves the list as {1}.
    const Case cases[] = {
        {"no declaration, no namespaces, one line",
         "<GameData><levelsScore><int>2</int></levelsScore><lastLevelUnLock>1</lastLevelUnLock>"
         "<currentLevel>2</currentLevel></GameData>",
         Record({2}, 1, 2)},
        {"blanks and line breaks everywhere, CRLF",
         "<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n<GameData>\r\n\t<levelsScore>\r\n\t\t<int> 3 </int>"
         "\r\n\t</levelsScore>\r\n\t<lastLevelUnLock>\n1\n</lastLevelUnLock>\r\n<currentLevel>+2</currentLevel>"
         "\r\n</GameData>\r\n",
         Record({3}, 1, 2)},
        {"elements in another order", "<GameData><currentLevel>4</currentLevel><lastLevelUnLock>3</lastLevelUnLock>"
                                      "<levelsScore><int>1</int><int>1</int><int>2</int></levelsScore></GameData>",
         Record({1, 1, 2}, 3, 4)},
        {"missing elements keep their initial values", "<GameData><lastLevelUnLock>2</lastLevelUnLock></GameData>",
         Record({}, 2, 0)},
        {"only the root", "<GameData/>", Record({}, 0, 0)},
        {"unknown elements and comments are passed over",
         "<GameData><!-- saved --><version>7</version><levelsScore><int>1</int><note>x</note></levelsScore>"
         "<currentLevel>2</currentLevel></GameData>",
         Record({1}, 0, 2)},
    };
    for (const Case& c : cases) {
        std::string error;
        auto d = GameData::FromXml(c.text, &error);
        // Stops the test before the empty result would be dereferenced, and prints the parser's
        // own reason.
        ASSERT_TRUE(d) << c.name << ": " << error;
        EXPECT_EQ(*d, c.expected) << c.name;
    }
}

TEST(GameData, RefusesTextsThatAreNotSuchADocument) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Refusal differs from bringing into range: 4294967296 is 2 to the power 32 and fits no
    // int32_t, so the whole text is refused, while 2147483647 would be read and lowered to the
    // limit. Likewise an element that is present but empty is refused, while a missing one keeps
    // its initial value.
    const Case cases[] = {
        {"plain text", "level 3, 2 stars"},
        {"cut short", "<GameData><levelsScore><int>3</int>"},
        {"mismatched tags", "<GameData><currentLevel>2</lastLevelUnLock></GameData>"},
        {"another record", "<?xml version=\"1.0\"?><Settings><currentLevel>2</currentLevel></Settings>"},
        {"JSON", "{\"currentLevel\": 2}"},
        {"a word for a number", "<GameData><currentLevel>two</currentLevel></GameData>"},
        {"a fraction", "<GameData><lastLevelUnLock>1.5</lastLevelUnLock></GameData>"},
        {"an empty number", "<GameData><currentLevel></currentLevel></GameData>"},
        {"beyond 32 bits", "<GameData><levelsScore><int>4294967296</int></levelsScore></GameData>"},
        {"two signs", "<GameData><currentLevel>+-2</currentLevel></GameData>"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(GameData::FromXml(c.text, &error)) << c.name;
        // A refusal has to give a reason as well as an empty result.
        EXPECT_FALSE(error.empty()) << c.name;
    }
}
