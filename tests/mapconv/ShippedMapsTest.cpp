// The shipped maps and the one legend: every level image converts to exactly
// the colour map that ships beside it, so an edited image can never ship with
// a stale map, and every sketch letter means a colour the game's legend knows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "MapConvFixtures.h"
#include "game/level/LevelAssets.h"
#include "tools/mapconv/MapTransform.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = ASHGROVE_SOURCE_ASSETS;

TEST_F(MapConvTest, EveryLevelImageConvertsToItsShippedColourMap) {
    std::vector<fs::path> images;
    for (const auto& e : fs::directory_iterator(kAssets / "Levels"))
        if (e.path().extension() == ".png") images.push_back(e.path());
    std::sort(images.begin(), images.end());
    ASSERT_FALSE(images.empty());

    MapTransform transform;
    transform.maps = images;
    transform.resourceFolder = Dir();
    const MapTransformRun run = transform.Run();
    ASSERT_TRUE(run.AllWritten());
    for (const fs::path& image : images) {
        const std::string name = image.stem().string() + ".csv";
        SCOPED_TRACE(image.filename().string());
        const fs::path shipped = kAssets / "Resources" / name;
        ASSERT_TRUE(fs::exists(shipped)) << "no colour map ships for this image";
        EXPECT_TRUE(Read(Dir() / name) == Read(shipped))
            << "Resources/" << name << " is stale: run ashgrove-mapconv on Levels/" << image.filename().string();
    }
    // And no map ships without its image.
    for (const auto& e : fs::directory_iterator(kAssets / "Resources")) {
        if (e.path().extension() != ".csv") continue;
        EXPECT_TRUE(fs::exists(kAssets / "Levels" / (e.path().stem().string() + ".png"))) << e.path().filename();
    }
}

TEST(SketchLegend, EveryRowOfTheShippedLegendHasItsOwnLetters) {
    const MapGeneratorSettings* legend = LevelAssets::Shipped().FindLegend("Default");
    ASSERT_NE(legend, nullptr);
    std::vector<const ColorPrefabRelation*> rows = {&legend->Ground(), &legend->Teleporter()};
    for (const ColorPrefabRelation& r : legend->Prefabs()) rows.push_back(&r);

    std::set<char> letters;
    for (const auto& [letter, rgb] : SketchLetters()) EXPECT_TRUE(letters.insert(letter).second) << "'" << letter << "' twice";
    for (const ColorPrefabRelation* row : rows) {
        SCOPED_TRACE(row->Prefab());
        bool lettered = false;
        for (const auto& [letter, rgb] : SketchLetters()) {
            const Engine::Color& c = row->Color();
            lettered |= std::lround(c.r * 255.f) == rgb[0] && std::lround(c.g * 255.f) == rgb[1] &&
                        std::lround(c.b * 255.f) == rgb[2];
        }
        EXPECT_TRUE(lettered) << "a legend row with no sketch letter";
    }
    // The letters the map tool documents.
    for (char c : std::string(".# SEwWiDkBbTtUuVv")) EXPECT_TRUE(SketchColor(c)) << "'" << c << "'";
    EXPECT_FALSE(SketchColor('?'));
    EXPECT_EQ(SketchCell('S'), "0-1-0");
    EXPECT_EQ(SketchCell('#'), "0.2509804-0.2509804-0.2509804");
}

}  // namespace
