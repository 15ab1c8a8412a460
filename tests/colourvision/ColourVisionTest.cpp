// Colour is never the only cue: keys, doors and pads carry symbols, earned
// stars differ by fill, and the colour-safe palette keeps pairs apart under
// the simulated deficiencies.
#include <gtest/gtest.h>

#include <set>

#include "content/templates/ColourSymbols.h"
#include "engine/render/Renderer.h"
#include "game/flow/PlayerOptions.h"
#include "menus/MenuScene.h"
#include "tools/cvd/ColourVision.h"

using ColourVision::DeltaE;
using ColourVision::Deficiency;
using ColourVision::Simulate;
using Engine::Vector3;

namespace {

// Drops alpha and keeps the channels on their own scale, the one the literal colours in these
// tests use.
Vector3 ToVec(Engine::Color c) { return {c.r, c.g, c.b}; }

// Two small objects on a board are told apart at a glance above this.
constexpr float kDistinct = 15.f;

// Adds the object itself before its children, depth first, without asking whether it is active, so
// hidden objects are listed too.
void Collect(Engine::GameObject& go, std::vector<Engine::GameObject*>& out) {
    out.push_back(&go);
    for (Engine::Transform* child : go.transform().children()) Collect(child->gameObject(), out);
}

std::vector<Engine::GameObject*> AllObjects(Engine::World& world) {
    std::vector<Engine::GameObject*> out;
    for (Engine::GameObject* root : world.RootObjects()) Collect(*root, out);
    return out;
}

// The object itself counts as well as what lies below it. A symbol name that occurs twice is
// returned twice, so callers that want kinds must remove duplicates.
std::vector<std::string> SymbolsUnder(Engine::GameObject& go) {
    std::vector<Engine::GameObject*> all;
    Collect(go, all);
    std::vector<std::string> out;
    for (Engine::GameObject* g : all)
        if (g->name().rfind("Symbol_", 0) == 0) out.push_back(g->name());
    return out;
}

}  // namespace

TEST(ColourVision, GreysStayGreyAndWhiteStaysWhite) {
    for (Deficiency d : ColourVision::kDeficiencies)
        for (float g : {0.f, 0.2f, 0.5f, 1.f}) {
            Vector3 s = Simulate(Vector3(g), d);
            EXPECT_LT(DeltaE(s, Vector3(g)), 1.5f) << ColourVision::Name(d) << " grey " << g;
        }
}

// The bounds work in both directions: the pair must merge for two deficiencies and stay apart for
// the third, so a simulation that flattened every colour would fail too.
TEST(ColourVision, RedAndGreenMergeForRedGreenDeficienciesOnly) {
    // The classic confusion: a red and a green of like lightness.
    const Vector3 red(0.8f, 0.3f, 0.2f), green(0.45f, 0.5f, 0.2f);
    // Shows that the pair is far apart to begin with, so the small distances below come from the
    // simulation and not from the choice of colours.
    EXPECT_GT(DeltaE(red, green), 30.f);
    EXPECT_LT(DeltaE(Simulate(red, Deficiency::Deuteranopia), Simulate(green, Deficiency::Deuteranopia)), 12.f);
    EXPECT_LT(DeltaE(Simulate(red, Deficiency::Protanopia), Simulate(green, Deficiency::Protanopia)), 15.f);
    EXPECT_GT(DeltaE(Simulate(red, Deficiency::Tritanopia), Simulate(green, Deficiency::Tritanopia)), 20.f);
}

TEST(ColourVision, SafePaletteKeepsEveryPairApartUnderEveryDeficiency) {
    struct Named {
        std::string name;
        Engine::Color colour;
    };
    // Pairs are compared only within a group: one pair of keys, one of doors and six of pads,
    // eight in all. A key and its door may thus have like colours, since they belong together.
    std::vector<std::vector<Named>> groups = {
        {{"key A", Content::SafeKeyColour(0)}, {"key B", Content::SafeKeyColour(1)}},
        {{"door A", Content::SafeDoorColour(0)}, {"door B", Content::SafeDoorColour(1)}},
        {{"pad 1", Content::SafePadColour(0)}, {"pad 2", Content::SafePadColour(1)},
         {"pad 3", Content::SafePadColour(2)}, {"pad 4", Content::SafePadColour(3)}},
    };
    for (const auto& group : groups)
        for (size_t a = 0; a < group.size(); ++a)
            for (size_t b = a + 1; b < group.size(); ++b) {
                // Normal sight is held to the same limit, so the safe palette can't gain distance
                // under a deficiency by losing it here.
                EXPECT_GT(DeltaE(ToVec(group[a].colour), ToVec(group[b].colour)), kDistinct);
                for (Deficiency d : ColourVision::kDeficiencies)
                    EXPECT_GT(DeltaE(Simulate(ToVec(group[a].colour), d), Simulate(ToVec(group[b].colour), d)), kDistinct)
                        << group[a].name << " and " << group[b].name << " under " << ColourVision::Name(d);
            }
}

// A set drops duplicates, so four inserts leave four entries only when the shapes all differ. Keys
// and pads have separate sets, so a key may share a shape with a pad.
TEST(ColourVision, EveryColourHasASymbolOfItsOwn) {
    std::set<Content::SymbolShape> keys, pads;
    for (int i = 0; i < 4; ++i) {
        keys.insert(Content::KeySymbol(i));
        pads.insert(Content::PadSymbol(i));
    }
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_EQ(pads.size(), 4u);
}

// Builds the same board with the palette option off and then on. Symbols must be right both times;
// colours are compared only in the safe pass.
TEST(ColourVision, KeysDoorsAndPadsOnTheBoardCarryTheirSymbolAndTheSafePalette) {
    for (bool safe : {false, true}) {
        Engine::PlayerPrefs::ResetInMemory();
        MenuTest::Scene::keepPrefs = true;
        // The option must be written after the store is emptied and before the scene is built.
        // keepPrefs is set around the building so that the option is still there, and cleared
        // afterwards because the static would outlast this scene.
        Ashgrove::Core::PlayerOptions::SetColourSafePalette(safe);
        MenuTest::Options o;
        // Keys A and B ('k', 'b'), their doors ('D', 'B') and one pad pair ('T').
        o.rows = {"##########", "#Sk.b.T..#", "#..D.B.T.#", "#.......E#", "##########"};
        MenuTest::Scene s(o);
        MenuTest::Scene::keepPrefs = false;
        s.Frames(2);
        // Both maps are keyed by object name. The two pads have the same name, so their symbols
        // collect in one list, while for the colours the last one read stands.
        std::map<std::string, std::vector<std::string>> symbols;
        std::map<std::string, Engine::Color> colours;
        for (Engine::GameObject* go : AllObjects(s.world)) {
            const std::string& n = go->name();
            if (n != "KeyA(Clone)" && n != "KeyB(Clone)" && n != "DoorA(Clone)" && n != "DoorB(Clone)" &&
                n != "Teleporter(Clone)")
                continue;
            std::vector<std::string> found = SymbolsUnder(*go);
            // Has to be an ASSERT: with nothing found, the set below would be empty and reading
            // its first element undefined.
            ASSERT_FALSE(found.empty()) << go->name();
            // An object may carry its symbol in several places, so the names are reduced to kinds
            // before counting.
            std::set<std::string> kinds(found.begin(), found.end());
            EXPECT_EQ(kinds.size(), 1u) << go->name() << " shows one symbol";
            symbols[go->name()].push_back(*kinds.begin());
            for (auto* r : go->GetComponentsInChildren<Engine::MeshRenderer>(true))
                if (r->gameObject().name() == "Bow" || r->gameObject().name() == "PanelL" || r->gameObject().name() == "Pad")
                    colours[go->name()] = r->material().GetColor("_Color");
        }
        // Two keys, two doors and the pads' shared name make five. This guards the lookups below,
        // where operator[] would add an empty list for a missing name and [0] would then read past
        // its end.
        ASSERT_EQ(symbols.size(), 5u) << "every kind on the board";
        EXPECT_EQ(symbols["KeyA(Clone)"][0], symbols["DoorA(Clone)"][0]) << "a key and its door share a symbol";
        EXPECT_EQ(symbols["KeyB(Clone)"][0], symbols["DoorB(Clone)"][0]);
        EXPECT_NE(symbols["KeyA(Clone)"][0], symbols["KeyB(Clone)"][0]) << "the two keys differ";
        ASSERT_EQ(symbols["Teleporter(Clone)"].size(), 2u);
        EXPECT_EQ(symbols["Teleporter(Clone)"][0], symbols["Teleporter(Clone)"][1]) << "both pads of a pair match";
        if (safe) {
            // A distance under 0.5 asks for practically the same colour while leaving room for
            // rounding.
            EXPECT_LT(DeltaE(ToVec(colours["KeyA(Clone)"]), ToVec(Content::SafeKeyColour(0))), 0.5f);
            EXPECT_LT(DeltaE(ToVec(colours["KeyB(Clone)"]), ToVec(Content::SafeKeyColour(1))), 0.5f);
            EXPECT_LT(DeltaE(ToVec(colours["Teleporter(Clone)"]), ToVec(Content::SafePadColour(0))), 0.5f);
            // Measures the colours read from the materials on the board, not the palette
            // functions, so a key drawn with the wrong colour shows up here.
            for (Deficiency d : ColourVision::kDeficiencies)
                EXPECT_GT(DeltaE(Simulate(ToVec(colours["KeyA(Clone)"]), d), Simulate(ToVec(colours["KeyB(Clone)"]), d)),
                          kDistinct)
                    << ColourVision::Name(d);
        }
    }
}

// The screenshot filter: a picture read back from disk, every pixel passed
// through the same simulation the pair measures use.
TEST(ColourVision, FilteredPicturesMatchTheSimulationPixelByPixel) {
    // One row of three pixels, three bytes each: a reddish, a greenish and a bluish one, so that
    // no channel dominates throughout.
    ColourVision::Image image;
    image.width = 3;
    image.height = 1;
    image.rgb = {230, 40, 40, 40, 200, 60, 30, 60, 220};
    const std::string file = ::testing::TempDir() + "ashgrove-cvd-test.png";
    std::string error;
    ASSERT_TRUE(ColourVision::Save(file, image, error)) << error;
    ColourVision::Image back;
    ASSERT_TRUE(ColourVision::Load(file, back, error)) << error;
    // The bytes must survive saving and loading exactly, since the comparisons below start from
    // the picture that was read back.
    ASSERT_EQ(back.rgb, image.rgb);
    for (Deficiency d : ColourVision::kDeficiencies) {
        const ColourVision::Image filtered = ColourVision::Filter(back, d);
        for (int x = 0; x < 3; ++x) {
            const Vector3 expected = Simulate(back.At(x, 0), d);
            // The filtered picture holds whole bytes, the expected colour does not. Rounding to
            // the nearest byte is off by at most 0.5/255 a channel, or about 0.87/255 as the
            // length over three channels, which fits within the one step allowed.
            EXPECT_LT(glm::length(filtered.At(x, 0) - expected), 1.f / 255.f + 1e-4f) << ColourVision::Name(d) << " " << x;
        }
    }
    // A missing file must give false and an error that names the path, not merely an empty
    // picture.
    EXPECT_FALSE(ColourVision::Load(file + ".missing", back, error));
    EXPECT_NE(error.find(".missing"), std::string::npos);
    std::remove(file.c_str());
}
