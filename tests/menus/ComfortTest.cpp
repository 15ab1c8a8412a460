// The comfort panel: its switches show and store the options, and the board
// follows them from the next start: reduced motion holds the floating keys
// still and cuts the camera, the high-contrast board recolours the tiles. The
// rules are the same either way.
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "content/templates/ColourSymbols.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Toggle.h"
#include "game/flow/PlayerOptions.h"

using Ashgrove::Core::PlayerOptions;
using MenuTest::Scene;

namespace {

const char* kComfort = "MenuCanvas/ComfortPanel/Card/";

// Depth first, with a parent tested before its children; null when nothing below root, or root
// itself, has the name.
Engine::GameObject* FirstNamed(Engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (Engine::Transform* child : root.transform().children())
        if (Engine::GameObject* found = FirstNamed(child->gameObject(), name)) return found;
    return nullptr;
}

// Spawned objects carry their prefab's name with "(Clone)" added. Where several share it, the
// first one found stands for them all.
Engine::GameObject* FindInWorld(Engine::World& world, const std::string& name) {
    for (Engine::GameObject* root : world.RootObjects())
        if (Engine::GameObject* found = FirstNamed(*root, name)) return found;
    return nullptr;
}

}  // namespace

TEST(Comfort, SwitchesShowAndStoreTheOptions) {
    Scene s;
    s.Click("MenuCanvas/OptionsButton");
    s.Click("MenuCanvas/OptionsMenu/Card/Comfort");
    ASSERT_TRUE(s.Shown("MenuCanvas/ComfortPanel"));
    // Opening the panel sets the switches from the options, and that must not write them back as
    // if the player had chosen them.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(PlayerOptions::kReducedMotion)) << "showing stores nothing";
    struct Case {
        const char* toggle;
        bool (*get)();
    };
    // Pairs each switch with the getter of its own option, so crossed wiring between two switches
    // is caught.
    const Case cases[] = {{"ColourSafePalette", PlayerOptions::ColourSafePalette},
                          {"ReducedMotion", PlayerOptions::ReducedMotion},
                          {"HighContrast", PlayerOptions::HighContrast}};
    for (const Case& c : cases) {
        auto* toggle = s.Must(std::string(kComfort) + c.toggle).GetComponent<Engine::Toggle>();
        EXPECT_FALSE(toggle->isOn()) << c.toggle;
        toggle->SetIsOn(true);
        EXPECT_TRUE(c.get()) << c.toggle;
    }
    // Shown as stored when the panel opens again.
    s.TapKey("escape");
    // Escape closed only the comfort panel, so the options menu is still there to click.
    s.Click("MenuCanvas/OptionsMenu/Card/Comfort");
    for (const Case& c : cases)
        EXPECT_TRUE(s.Must(std::string(kComfort) + c.toggle).GetComponent<Engine::Toggle>()->isOn()) << c.toggle;
}

TEST(Comfort, ReducedMotionHoldsPropsStillAndCutsTheCamera) {
    std::vector<std::pair<int, Engine::Vector3>> outcomes;
    // The order matters: clear the preferences, store the option, then build the scene with
    // keepPrefs set so the option survives its set-up. The flag is static and is put back at once,
    // or later scenes would inherit these preferences.
    for (bool reduced : {false, true}) {
        Engine::PlayerPrefs::ResetInMemory();
        PlayerOptions::SetReducedMotion(reduced);
        Scene::keepPrefs = true;
        MenuTest::Options o;
        // Three steps to the right pass over the key and stop one cell short of the flag, so the
        // walk never wins.
        o.rows = {"#######", "#S.k.E#", "#######"};
        Scene s(o);
        Scene::keepPrefs = false;
        s.Frames(2);
        Engine::GameObject* key = FindInWorld(s.world, "KeyA(Clone)");
        ASSERT_NE(key, nullptr);
        const Engine::Vector3 p0 = key->transform().position();
        const Engine::Quaternion r0 = key->transform().rotation();
        s.Frames(30);
        // Either a shift or a turn counts as motion. The absolute value is needed because a
        // quaternion and its negative are the same rotation; a result near 1 means no turn.
        const bool moved = glm::length(key->transform().position() - p0) > 1e-4f ||
                           std::abs(glm::dot(key->transform().rotation(), r0)) < 0.99999f;
        EXPECT_EQ(moved, !reduced) << (reduced ? "reduced" : "full") << " motion";
        auto* brain = s.Must("Root/Environment/Main Camera").GetComponent<Engine::CameraBrain>();
        // A blend time of exactly zero is a cut; with full motion it must be something else.
        EXPECT_EQ(brain->blendTime == 0.f, reduced);
        // The rules do not change: the same walk ends the same way.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Step("d")) << i;
        outcomes.emplace_back(s.Remaining(), s.Movement().transform().position());
    }
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].first, outcomes[1].first);
    EXPECT_LT(glm::length(outcomes[0].second - outcomes[1].second), 1e-3f);
}

TEST(Comfort, HighContrastBoardRecoloursGroundAndWalls) {
    Engine::PlayerPrefs::ResetInMemory();
    PlayerOptions::SetHighContrast(true);
    Scene::keepPrefs = true;
    Scene s;
    Scene::keepPrefs = false;
    s.world.LoadScene("Gameplay");
    s.Frames(5);
    Engine::GameObject* ground = FindInWorld(s.world, "NormalGround2(Clone)");
    Engine::GameObject* wall = FindInWorld(s.world, "Wall(Clone)");
    ASSERT_TRUE(ground && wall);
    // The coloured mesh sits on a descendant called "Block", which both prefabs must have, since
    // the search result is used directly.
    auto colourOf = [](Engine::GameObject& go) {
        return FirstNamed(go, "Block")->GetComponent<Engine::MeshRenderer>()->material().GetColor("_Color");
    };
    // The last check weighs the channels with the Rec. 709 luminance factors. It is signed, so the
    // ground must be the lighter of the two, by more than 0.6 of the full range.
    const Engine::Color g = colourOf(*ground), w = colourOf(*wall);
    EXPECT_NEAR(g.r, Content::kContrastGround.r, 1e-4f);
    EXPECT_NEAR(w.r, Content::kContrastWall.r, 1e-4f);
    // Far apart in lightness, whatever the viewer's colour vision.
    EXPECT_GT(0.2126f * (g.r - w.r) + 0.7152f * (g.g - w.g) + 0.0722f * (g.b - w.b), 0.6f);
}
