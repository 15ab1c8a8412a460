// Themes: looking materials up by name, drawing one at random, and dressing
// every tile, wall and prop of a freshly loaded scene in the drawn theme.
#include <gtest/gtest.h>

#include <set>

#include "ThemeScene.h"
#include "content/themes/Themes.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/fx/MaterialAsignable.h"
#include "game/fx/MaterialsSettings.h"
#include "game/fx/RandomMaterialConfig.h"
#include "game/fx/ThemeLighting.h"

namespace {
using Engine::Material;

// The tests check themes at three levels: look-ups and draws on hand-made themes, the shipped
// theme files and their parser, and whole scenes whose renderers must wear the drawn theme.
// Materials and themes are shared pointers, and comparing the pointers tells which object was
// handed out even when names are equal. The random generator, the render settings and
// GameManager::Get are global, so tests that depend on particular draws seed the generator before
// the scene is built.
std::shared_ptr<Material> Named(const char* name, Engine::Color color = Engine::Color(1.f)) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->SetColor(color);
    return m;
}

// Each call makes a new sky, so comparing skybox pointers is enough to tell which theme set it.
std::shared_ptr<MaterialsSettings> Theme(const char* name, std::vector<MaterialNameStruc> materials) {
    auto t = std::make_shared<MaterialsSettings>();
    t->name = name;
    t->materials = std::move(materials);
    t->SkyboxMaterial = Engine::RenderSettings::MakeGradientSky(Engine::Color(0.f), Engine::Color(0.5f), Engine::Color(0.f));
    return t;
}

// ------------------------------------------------------------- look-ups

TEST(MaterialsSettings, TheFirstEntryOfANameWinsAndNamesMatchExactly) {
    // The two Ground materials have the same name but different addresses, so the comparison below
    // shows which entry was returned.
    auto first = Named("Ground"), second = Named("Ground"), wall = Named("Wall");
    auto theme = Theme("T", {{"Ground", first}, {"Wall", wall}, {"Ground", second}});
    EXPECT_EQ(theme->GetMaterial("Ground"), first);
    EXPECT_EQ(theme->GetMaterial("Wall"), wall);
    EXPECT_EQ(theme->GetMaterial("ground"), nullptr);
    EXPECT_EQ(theme->GetMaterial("Ground "), nullptr);
    EXPECT_EQ(theme->GetMaterial(""), nullptr);
}

TEST(RandomMaterialConfig, ASingleThemeIsAlwaysDrawnAndNoneGivesNothing) {
    RandomMaterialConfig config;
    EXPECT_EQ(config.GetRandomMaterialSettings(), nullptr);
    auto only = Theme("Only", {});
    config.allConfigs = {only};
    // With one entry in the list, each draw has to land on it whatever state the generator is in.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(config.GetRandomMaterialSettings(), only);
}

TEST(RandomMaterialConfig, EveryThemeIsDrawnAboutEquallyOftenAndSeedsRepeat) {
    RandomMaterialConfig config;
    for (const char* n : {"A", "B", "C"}) config.allConfigs.push_back(Theme(n, {}));
    // A fixed seed makes the counts below the same on each run, so the limits cannot fail by
    // chance now and then.
    Engine::Random::Seed(1234);
    std::map<const MaterialsSettings*, int> counts;
    std::vector<const MaterialsSettings*> sequence;
    for (int i = 0; i < 3000; ++i) {
        auto drawn = config.GetRandomMaterialSettings();
        ++counts[drawn.get()];
        // The first 50 draws are kept to be replayed after seeding again.
        if (i < 50) sequence.push_back(drawn.get());
    }
    ASSERT_EQ(counts.size(), 3u);
    for (auto& [theme, count] : counts) {
        // 3000 draws over three themes give 1000 each on average, with a standard deviation of
        // about 26. The limits of 850 and 1150 lie more than five deviations away, so they catch a
        // biased draw without being tight.
        EXPECT_GT(count, 850) << theme->name;
        EXPECT_LT(count, 1150) << theme->name;
    }
    // Seeding again restarts the sequence at its first draw, which is why the replay is compared
    // with the first draws and not with the latest.
    Engine::Random::Seed(1234);
    for (const MaterialsSettings* expected : sequence) EXPECT_EQ(config.GetRandomMaterialSettings().get(), expected);
}

// ---------------------------------------------------------- shipped themes

TEST(ShippedThemes, ThreeThemesWithTheirOwnSkies) {
    const RandomMaterialConfig& shipped = Content::ShippedThemes();
    // Unreadable themes are skipped, so equal sizes show that each theme file was read.
    ASSERT_EQ(shipped.allConfigs.size(), Content::ThemeFiles().size());
    ASSERT_GE(shipped.allConfigs.size(), 3u);
    std::set<std::string> names;
    // A tuple of the three channels has the ordering that std::set needs.
    std::set<std::tuple<float, float, float>> horizons;
    for (const auto& theme : shipped.allConfigs) {
        names.insert(theme->name);
        ASSERT_TRUE(theme->SkyboxMaterial);
        EXPECT_EQ(theme->SkyboxMaterial->shader(), Engine::kGradientSkyShader);
        const Engine::Color h = theme->SkyboxMaterial->GetColor("_HorizonColor");
        horizons.insert({h.r, h.g, h.b});
        for (const MaterialNameStruc& entry : theme->materials) {
            ASSERT_TRUE(entry.material) << theme->name << " " << entry.Name;
            // Themes are searched by the entry's name, while the scene checks compare the name
            // stored in the material, so the two have to agree.
            EXPECT_EQ(entry.material->name, entry.Name);
        }
    }
    // The sets drop duplicates. A size equal to the number of themes therefore means that no two
    // share a name or a horizon colour.
    EXPECT_EQ(names.size(), shipped.allConfigs.size());
    EXPECT_EQ(horizons.size(), shipped.allConfigs.size());
}

TEST(ShippedThemes, AnUnreadableThemeIsReportedAndSkipped) {
    Engine::Log::SetEchoToStderr(false);
    Engine::LogCapture log;
    // The first text is valid JSON but its material has nothing beyond a name, while the second
    // does not parse at all. Each gives a null theme and one line in the log.
    EXPECT_EQ(Content::ParseTheme("broken", "{ \"materials\": [ { \"name\": \"Ground\" } ] }"), nullptr);
    EXPECT_EQ(Content::ParseTheme("broken", "not json"), nullptr);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
    // A search that may start only at position 0 returns 0 just when the text begins with this
    // prefix. The reason that follows it is left open.
    EXPECT_EQ(log.Lines()[0].text.rfind("Theme \"broken\" could not be read: ", 0), 0u);
}

TEST(ShippedThemes, ReadsColoursFloatsAndTheLightOnTheSky) {
    // The description mixes both ways of writing a colour, hex strings and arrays, and both three
    // and four array components.
    auto theme = Content::ParseTheme("t", R"({
        "name": "Test",
        "sky": { "top": "#000000", "horizon": "#FF8000", "bottom": [0, 0, 0.5], "exponent": 2,
                 "ambientSky": [0.1, 0.2, 0.3, 1], "sun": "#FFFFFF", "sunIntensity": 0.5,
                 "bloomIntensity": 0.8, "exposure": 1.2 },
        "materials": [ { "name": "Ground", "shader": "Tile", "color": [0.5, 0.25, 1, 0.8],
                         "emission": "#FF0000", "floats": { "_Smoothness": 0.7 },
                         "colors": { "_AvatarGlowColor": "#00FF00" } } ] })");
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->name, "Test");
    auto ground = theme->GetMaterial("Ground");
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->shader(), "Tile");
    EXPECT_EQ(ground->GetColor("_Color"), Engine::Color(0.5f, 0.25f, 1.f, 0.8f));
    // A hex colour without alpha digits comes out opaque, with alpha 1.
    EXPECT_EQ(ground->GetColor("_EmissionColor"), Engine::Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_FLOAT_EQ(ground->GetFloat("_Smoothness"), 0.7f);
    EXPECT_EQ(ground->GetColor("_AvatarGlowColor"), Engine::Color(0.f, 1.f, 0.f, 1.f));
    const Material& sky = *theme->SkyboxMaterial;
    // The horizon is #FF8000, whose green byte 80 is 128 in decimal, so the channel is 128/255,
    // about 0.502, and not exactly one half.
    EXPECT_NEAR(sky.GetColor("_HorizonColor").g, 128.f / 255.f, 1e-6f);
    EXPECT_FLOAT_EQ(sky.GetFloat("_Exponent"), 2.f);
    EXPECT_EQ(sky.GetColor("_AmbientSkyColor"), Engine::Color(0.1f, 0.2f, 0.3f, 1.f));
    EXPECT_FLOAT_EQ(sky.GetFloat("_SunIntensity"), 0.5f);
    EXPECT_FLOAT_EQ(sky.GetFloat("_BloomIntensity"), 0.8f);
    EXPECT_FLOAT_EQ(sky.GetFloat("_Exposure"), 1.2f);
}

// ------------------------------------------------------ themes on scene load

// Every renderer that asks for a theme material shows the current theme's
// material of that name (its own copy when something recoloured it since).
void ExpectDressedIn(Engine::World& world, const MaterialsSettings& theme, int* checked = nullptr) {
    // Counts the renderers that passed, because a world without any would pass the loop without a
    // single check. A failed ASSERT leaves just this function, so the caller's counter then keeps
    // its old value.
    int n = 0;
    for (MaterialAsignable* asks : world.FindObjectsOfType<MaterialAsignable>()) {
        auto* renderer = asks->gameObject().GetComponent<Engine::MeshRenderer>();
        ASSERT_TRUE(renderer);
        auto wanted = theme.GetMaterial(asks->materialName);
        // Looked up before the renderer is examined, so a name missing from the theme is reported
        // with the theme and the name.
        ASSERT_TRUE(wanted) << theme.name << " lacks \"" << asks->materialName << "\"";
        ASSERT_TRUE(renderer->sharedMaterial()) << asks->gameObject().path();
        EXPECT_EQ(renderer->sharedMaterial()->name, asks->materialName);
        const Material* shown = renderer->sharedMaterial();
        if (asks->gameObject().name() == "Pad") {
            EXPECT_NE(shown, wanted.get());  // the teleporter gave it its pair colour
        } else if (shown != wanted.get()) {
            // Its own copy, taken after the theme's material was given (a door
            // that dissolves, say): it still wears the theme's colour.
            EXPECT_EQ(shown->GetColor("_Color"), wanted->GetColor("_Color")) << asks->gameObject().path();
            EXPECT_EQ(shown->shader(), wanted->shader()) << asks->gameObject().path();
        }
        ++n;
    }
    if (checked) *checked = n;
}

TEST(ThemeOnLoad, ASceneLoadDrawsAThemeSetsItsSkyAndDressesEveryTileWallAndProp) {
    // The seed has to come first, because the ThemeScene constructor already loads the scene and
    // draws a theme.
    Engine::Random::Seed(7);
    FxTest::ThemeScene scene;
    ASSERT_TRUE(GameManager::Get);
    auto theme = GameManager::Get->materialsSettings;
    ASSERT_TRUE(theme);
    EXPECT_EQ(Engine::RenderSettings::skybox, theme->SkyboxMaterial);
    int checked = 0;
    ExpectDressedIn(scene.world, *theme, &checked);
    // Walls, ground, start, ice, doors, keys, wax, the flag, pads and the props.
    std::set<std::string> asked;
    // Many tiles ask for the same material, and the set reduces them to the distinct names.
    for (MaterialAsignable* a : scene.world.FindObjectsOfType<MaterialAsignable>()) asked.insert(a->materialName);
    for (const char* name : {"Ground", "Start", "Wall", "Ice", "DoorA", "KeyA", "DoorB", "KeyB", "Wax", "Wick", "Pole",
                             "Flag", "PadBase", "Pad", "Lantern", "Flame", "Leaf"})
        EXPECT_TRUE(asked.count(name)) << name;
    // A lower limit on the count keeps the check above from passing on a nearly empty scene.
    EXPECT_GT(checked, 40);
}

TEST(ThemeOnLoad, EveryShippedThemeHasEveryNameTheSceneAsksFor) {
    // One loaded scene supplies the names, and each shipped theme is tested against them,
    // whichever one this load happened to draw.
    FxTest::ThemeScene scene;
    for (const auto& theme : Content::ShippedThemes().allConfigs)
        for (MaterialAsignable* a : scene.world.FindObjectsOfType<MaterialAsignable>())
            EXPECT_TRUE(theme->GetMaterial(a->materialName)) << theme->name << " lacks \"" << a->materialName << "\"";
}

TEST(ThemeOnLoad, ReloadsDrawDifferentThemesAndEachLoadIsDressedInItsOwn) {
    Engine::Random::Seed(99);
    FxTest::ThemeScene scene;
    std::set<std::string> seen;
    // The constructor made the first load, so each round checks the current one and then reloads.
    // The load made by the last round is not examined.
    for (int load = 0; load < 12; ++load) {
        auto theme = GameManager::Get->materialsSettings;
        ASSERT_TRUE(theme);
        seen.insert(theme->name);
        EXPECT_EQ(Engine::RenderSettings::skybox, theme->SkyboxMaterial);
        ExpectDressedIn(scene.world, *theme);
        scene.Reload();
    }
    // Twelve draws from three themes would miss one in about 2 percent of sequences, and the seed
    // fixes which sequence this is. Adding themes or changing the number of random draws during a
    // load may call for another seed or more rounds.
    EXPECT_EQ(seen.size(), Content::ShippedThemes().allConfigs.size());
}

TEST(ThemeOnLoad, TheSameSeedDrawsTheSameThemes) {
    // Seeds and builds a new scene inside the lambda, so both calls start from the same generator
    // state and neither inherits a world from the other.
    auto draws = [] {
        Engine::Random::Seed(2024);
        FxTest::ThemeScene scene;
        std::vector<std::string> names;
        for (int load = 0; load < 6; ++load) {
            names.push_back(GameManager::Get->materialsSettings->name);
            scene.Reload();
        }
        return names;
    };
    EXPECT_EQ(draws(), draws());
}

TEST(ThemeOnLoad, TheThemeSetsTheSunAndTheAmbientLight) {
    FxTest::ThemeScene scene;
    // A reference into the theme that the manager holds. It stays valid because nothing reloads
    // the scene during this test.
    const Material& sky = *GameManager::Get->materialsSettings->SkyboxMaterial;
    auto* sun = scene.world.Find("Directional Light")->GetComponent<Engine::Light>();
    EXPECT_EQ(sun->color, sky.GetColor("_SunColor"));
    EXPECT_FLOAT_EQ(sun->intensity, sky.GetFloat("_SunIntensity"));
    EXPECT_EQ(Engine::RenderSettings::ambientSkyColor, sky.GetColor("_AmbientSkyColor"));
    EXPECT_EQ(Engine::RenderSettings::ambientGroundColor, sky.GetColor("_AmbientGroundColor"));
    // Bloom and exposure reach the renderer through the scene's volume.
    EXPECT_FLOAT_EQ(Engine::RenderSettings::bloomIntensity, sky.GetFloat("_BloomIntensity"));
    EXPECT_FLOAT_EQ(Engine::RenderSettings::exposure, sky.GetFloat("_Exposure"));
}

// --------------------------------------------- the assigner and the holder

class AssignerTest : public ::testing::Test {
protected:
    // A bare world with a GameManager and no loaded scene, so the theme is whatever a test puts
    // into materialsSettings by hand. The world owns the manager, and the pointer is just a
    // shortcut to it.
    AssignerTest() {
        Engine::Log::SetEchoToStderr(false);
        manager = &world.CreateGameObject("GameManager").AddComponent<GameManager>();
    }
    Engine::MeshRenderer& Tile(const char* asks, std::shared_ptr<Material> look) {
        Engine::GameObject& go = world.CreateGameObject("Block");
        auto& r = go.AddComponent<Engine::MeshRenderer>();
        r.SetSharedMaterial(std::move(look));
        // The name is set after AddComponent has returned, so it is not yet there while the
        // component is being added. The tests run a frame before they look at the renderer.
        go.AddComponent<MaterialAsignable>().materialName = asks;
        return r;
    }
    Engine::World world;
    GameManager* manager = nullptr;
};

TEST_F(AssignerTest, ANameTheThemeLacksLeavesTheRendererWithoutAMaterial) {
    auto ground = Named("Ground");
    manager->materialsSettings = Theme("T", {{"Ground", ground}});
    Engine::MeshRenderer& found = Tile("Ground", Named("Template"));
    Engine::MeshRenderer& missing = Tile("Lava", Named("Template"));
    world.RunFrame(1.f / 60.f);
    EXPECT_EQ(found.sharedMaterial(), ground.get());
    // The template look is removed and not kept as a fallback, so a missing name ends in null.
    EXPECT_EQ(missing.sharedMaterial(), nullptr);
    // Asking for its own copy later still works.
    missing.material().SetColor(Engine::Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_NE(missing.sharedMaterial(), nullptr);
}

TEST_F(AssignerTest, WithoutAThemeTheTemplateLookStays) {
    auto look = Named("Template");
    Engine::MeshRenderer& r = Tile("Ground", look);
    world.RunFrame(1.f / 60.f);
    // This differs from a theme that lacks the name: with no theme at all the renderer keeps the
    // very same material object.
    EXPECT_EQ(r.sharedMaterial(), look.get());
}

TEST_F(AssignerTest, WithoutAThemeHolderTheSkyAndThemeStayAsTheyAre) {
    auto keep = Engine::RenderSettings::MakeGradientSky(Engine::Color(1.f), Engine::Color(1.f), Engine::Color(1.f));
    // The skybox is global state, so the test puts in a known one and can then tell by its pointer
    // whether it was replaced.
    Engine::RenderSettings::skybox = keep;
    auto current = Theme("Current", {});
    manager->materialsSettings = current;
    // No holder has been assigned yet, so this call has nothing to draw from and must leave both
    // the sky and the theme alone.
    manager->SetRandomSkyMat();
    EXPECT_EQ(Engine::RenderSettings::skybox, keep);
    EXPECT_EQ(manager->materialsSettings, current);

    RandomMaterialConfig holder;
    auto next = Theme("Next", {});
    // One theme in the holder makes the outcome of the draw certain without a seed.
    holder.allConfigs = {next};
    // The manager is given the address of a local, which has to stay alive for the call below.
    manager->randomMaterial = &holder;
    manager->SetRandomSkyMat();
    EXPECT_EQ(manager->materialsSettings, next);
    EXPECT_EQ(Engine::RenderSettings::skybox, next->SkyboxMaterial);
}

}  // namespace
