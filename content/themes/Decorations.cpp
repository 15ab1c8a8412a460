/*
 * Places lanterns and leaves around a board from its size alone, with no randomness, so equal
 * boards get equal layouts. AddBoardDecorations computes the positions and hands them to
 * FloatingCandle and DriftingLeaf, which build their meshes through Prop. Prop gives each mesh a
 * fallback look and the name of the theme material it should wear. The motion and flicker
 * components are only attached and tuned here.
 */
#include "content/themes/Decorations.h"

#include <algorithm>
#include <array>
#include <memory>

#include "content/templates/Shapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/fx/CandleLevitate.h"
#include "game/fx/FloatingObjects.h"
#include "game/fx/MaterialAsignable.h"
#include "game/fx/NoiseLightIntensity.h"

namespace Content {
using Engine::GameObject;
using Engine::Vector3;

namespace {

// A material name other than "Flame", "Leaf" or "Pole" falls back to the lantern look, yet the
// theme is still asked for the name passed in. That is why Shape is called unthemed: its own
// themed path would take the name from the fallback look.
GameObject& Prop(GameObject& parent, const char* name, const char* mesh, const char* material, Vector3 position,
                 Vector3 scale) {
    // The looks a prop keeps when no theme is current.
    static const std::shared_ptr<Engine::Material> lantern =
        LitLook("Lantern", {0.82f, 0.32f, 0.16f, 1.f}, {0.8f, 0.26f, 0.08f, 1.f});
    static const std::shared_ptr<Engine::Material> frame = LitLook("Pole", {0.3f, 0.22f, 0.16f, 1.f});
    static const std::shared_ptr<Engine::Material> flame =
        LitLook("Flame", {1.f, 0.75f, 0.4f, 1.f}, {3.f, 1.6f, 0.5f, 1.f});
    static const std::shared_ptr<Engine::Material> leaf =
        LitLook("Leaf", {0.8f, 0.5f, 0.2f, 1.f}, {0.1f, 0.05f, 0.f, 1.f});
    const std::string_view which(material);
    // Themed by the name asked for, not by the fallback's name.
    const auto& look = which == "Flame" ? flame : which == "Leaf" ? leaf : which == "Pole" ? frame : lantern;
    GameObject& go = Shape(parent, name, mesh, look, position, scale, false);
    go.GetComponent<Engine::MeshRenderer>()->castShadows = false;
    go.AddComponent<MaterialAsignable>().materialName = material;
    return go;
}

// A round paper lantern with a dark cap and foot, hanging in the air: nothing
// like the upright wax candles the child picks up.
void FloatingCandle(GameObject& parent, Vector3 at, float height, float phase) {
    // The parts and the light are children of this object, so moving it carries the whole lantern.
    GameObject& candle = parent.world().CreateGameObject("Floating Candle", &parent.transform());
    candle.transform().SetLocalPosition(at + Vector3(0.f, height, 0.f));
    Prop(candle, "Shade", "Sphere", "Lantern", {0.f, 0.f, 0.f}, {0.34f, 0.3f, 0.34f});
    Prop(candle, "Cap", "Box", "Pole", {0.f, 0.16f, 0.f}, {0.16f, 0.05f, 0.16f});
    Prop(candle, "Foot", "Box", "Pole", {0.f, -0.16f, 0.f}, {0.12f, 0.04f, 0.12f});
    Prop(candle, "Cord", "Box", "Pole", {0.f, 0.32f, 0.f}, {0.015f, 0.28f, 0.015f});
    // A glowing bead hangs below, lit like the flame inside.
    Prop(candle, "Bead", "Sphere", "Flame", {0.f, -0.24f, 0.f}, {0.06f, 0.06f, 0.06f});
    GameObject& glow = parent.world().CreateGameObject("Candle Light", &candle.transform());
    glow.transform().SetLocalPosition({0.f, 0.f, 0.f});
    auto& light = glow.AddComponent<Engine::Light>();
    light.type = Engine::LightType::Point;
    light.color = Engine::Color(1.f, 0.68f, 0.36f, 1.f);
    // The phase, 0 to 3 for the four corners, sets the lanterns slightly apart: intensity runs
    // from 1.1 to 1.4 and the levitation multiplier from 0.12 to 0.18.
    light.intensity = 1.1f + phase * 0.1f;
    light.range = 4.5f;
    glow.AddComponent<NoiseLightIntensity>().multiplier = 0.7f;
    candle.AddComponent<CandleLevitate>()._multiplier = 0.12f + phase * 0.02f;
}

void DriftingLeaf(GameObject& parent, Vector3 at, float turn, float speed) {
    GameObject& leaf = Prop(parent, "Leaf", "Box", "Leaf", at, {0.22f, 0.02f, 0.13f});
    leaf.transform().SetLocalRotation(Engine::EulerDegrees(18.f, turn, 10.f));
    auto& floating = leaf.AddComponent<FloatingObjects>();
    floating.factor = 1.2f;
    floating.speed = speed;
    floating.rotate = true;
    // Faster leaves also get a higher rotation speed: a speed of 0.9 gives 0.44, and 2.15 gives
    // 0.565.
    floating.rotateSpeed = 0.35f + speed * 0.1f;
}

}  // namespace

GameObject& AddBoardDecorations(Engine::World& world, GameObject& parent, int columns, int rows) {
    GameObject& decorations = world.CreateGameObject("Decorations", &parent.transform());
    // A size of zero or less counts as one tile, so the props on opposite sides keep their
    // distance.
    const float w = static_cast<float>(std::max(1, columns));
    const float d = static_cast<float>(std::max(1, rows));
    // Lanterns hang just outside the corners, a little above the tiles.
    const std::array<Vector3, 4> corners = {Vector3(-1.1f, 0.1f, -0.9f), Vector3(w + 0.1f, 0.1f, -0.9f),
                                            Vector3(-1.1f, 0.1f, d + 0.1f), Vector3(w + 0.1f, 0.1f, d + 0.1f)};
    // Even entries are the left corners and odd ones the right, so the right-hand lanterns hang
    // 0.12 higher.
    for (size_t i = 0; i < corners.size(); ++i)
        FloatingCandle(decorations, corners[i], 0.45f + 0.12f * static_cast<float>(i % 2), static_cast<float>(i));
    // Leaves drift along both long sides.
    for (int i = 0; i < 6; ++i) {
        const float f = static_cast<float>(i);
        const float side = (i % 2 == 0) ? -1.6f : w + 0.6f;
        // Spreads the six leaves evenly along the rows: with 5 rows, z comes out as 0, 1, 2, 3, 4
        // and 5. Even leaves go left and odd ones right, so the sides alternate.
        const float z = (d + 1.f) * (f + 0.5f) / 6.f - 0.5f;
        DriftingLeaf(decorations, {side, 1.1f + 0.35f * static_cast<float>(i % 3), z}, f * 47.f, 0.9f + 0.25f * f);
    }
    return decorations;
}

}  // namespace Content
