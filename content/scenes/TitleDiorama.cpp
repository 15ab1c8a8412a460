/*
 * Builds a fixed scene from a small text map and hand-placed props: tiles and walls first, then
 * the flag, a wax piece, the posed figure and the decorations, and last a camera and a sun. Tiles,
 * props and figure hang under the returned object and use board units, one per tile, with the
 * walking surface at y = 0. The camera and the sun have no parent, so moving the returned object
 * does not carry them along. Materials come from one shared Looks, and Piece is the single path by
 * which shapes are made.
 */
#include "content/scenes/TitleDiorama.h"

#include <memory>
#include <string>

#include "content/templates/Shapes.h"
#include "content/themes/Decorations.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "game/fx/MaterialAsignable.h"
#include "game/fx/NoiseLightIntensity.h"
#include "game/fx/ThemeLighting.h"

namespace Content {
using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// A shape with a look the current theme may replace by name.
GameObject& Piece(GameObject& parent, const char* name, const char* mesh, const std::shared_ptr<Engine::Material>& look,
                  Vector3 position, Vector3 scale, bool themed = true) {
    return Shape(parent, name, mesh, look, position, scale, themed);
}

// Each member is one material shared by the shapes that use it, so changing it changes them all.
struct Looks {
    std::shared_ptr<Engine::Material> ground = LitLook("Ground", {0.78f, 0.66f, 0.52f, 1.f}, {0.f, 0.f, 0.f, 1.f});
    std::shared_ptr<Engine::Material> start = LitLook("Start", {0.95f, 0.85f, 0.55f, 1.f}, {0.3f, 0.22f, 0.08f, 1.f});
    std::shared_ptr<Engine::Material> wall = LitLook("Wall", {0.36f, 0.30f, 0.27f, 1.f}, {0.f, 0.f, 0.f, 1.f});
    std::shared_ptr<Engine::Material> pole = LitLook("Pole", {0.45f, 0.33f, 0.22f, 1.f}, {0.f, 0.f, 0.f, 1.f});
    std::shared_ptr<Engine::Material> flag = LitLook("Flag", {0.85f, 0.2f, 0.15f, 1.f}, {0.4f, 0.08f, 0.04f, 1.f});
    std::shared_ptr<Engine::Material> wax = LitLook("Wax", {0.98f, 0.93f, 0.78f, 1.f}, {0.35f, 0.25f, 0.1f, 1.f});
    std::shared_ptr<Engine::Material> wick = LitLook("Wick", {1.f, 0.7f, 0.3f, 1.f}, {2.5f, 1.4f, 0.4f, 1.f});
    // The child keeps its own wax whatever the theme, as it does on the board.
    std::shared_ptr<Engine::Material> child =
        LitLook("ChildWax", {0.98f, 0.92f, 0.80f, 1.f}, {0.02f, 0.014f, 0.006f, 1.f});
    std::shared_ptr<Engine::Material> flame = LitLook("ChildFlame", {1.f, 0.75f, 0.3f, 1.f}, {3.f, 1.6f, 0.4f, 1.f});
};

// The wax child, standing: the board's proportions, without anything that
// walks or melts.
void Figure(GameObject& parent, const Looks& looks, Vector3 at, float turnDegrees) {
    // Position and turn sit on the outer object and the 1.5 scale on "Model" alone, so the light
    // and the shadow, attached to the outer one, are measured in unscaled board units. The wick at
    // 0.77 ends up at 0.77 * 1.5 = 1.155, and the light at 1.35 hangs just above it.
    GameObject& figure = parent.world().CreateGameObject("Pipkin Figure", &parent.transform());
    figure.transform().SetLocalPosition(at);
    // The feet reach toward +z, which is the model's front; 70 degrees turns it most of the way
    // toward the flag along +x.
    figure.transform().SetLocalRotation(Engine::EulerDegrees(0.f, turnDegrees, 0.f));
    GameObject& model = parent.world().CreateGameObject("Model", &figure.transform());
    model.transform().SetLocalScale(Vector3(1.5f));
    const auto& wax = looks.child;
    // Heights are chosen so that the parts meet: feet end at 0.04 where the legs begin, legs reach
    // 0.24 inside a torso of 0.22 to 0.50, and the head starts at 0.50. Changing one height means
    // moving its neighbours.
    Piece(model, "FootL", "RoundedBox", wax, {-0.07f, 0.02f, 0.03f}, {0.09f, 0.04f, 0.14f}, false);
    Piece(model, "FootR", "RoundedBox", wax, {0.07f, 0.02f, 0.03f}, {0.09f, 0.04f, 0.14f}, false);
    Piece(model, "LegL", "Cylinder", wax, {-0.07f, 0.14f, 0.f}, {0.08f, 0.2f, 0.08f}, false);
    Piece(model, "LegR", "Cylinder", wax, {0.07f, 0.14f, 0.f}, {0.08f, 0.2f, 0.08f}, false);
    Piece(model, "Torso", "Cylinder", wax, {0.f, 0.36f, 0.f}, {0.26f, 0.28f, 0.2f}, false);
    Piece(model, "ArmL", "Cylinder", wax, {-0.16f, 0.35f, 0.f}, {0.06f, 0.2f, 0.06f}, false);
    Piece(model, "HandL", "Sphere", wax, {-0.16f, 0.22f, 0.f}, {0.07f, 0.07f, 0.07f}, false);
    // One arm raised toward the flag.
    GameObject& shoulder = parent.world().CreateGameObject("ShoulderR", &model.transform());
    // The arm turns about this joint, not about its own middle. Unturned, arm and hand would lie
    // at 0.44 - 0.09 = 0.35 and 0.44 - 0.22 = 0.22, the same heights as on the left side; -120
    // degrees swings them forward and 30 degrees above level.
    shoulder.transform().SetLocalPosition({0.16f, 0.44f, 0.f});
    shoulder.transform().SetLocalRotation(Engine::EulerDegrees(-120.f, 0.f, 0.f));
    Piece(shoulder, "ArmR", "Cylinder", wax, {0.f, -0.09f, 0.f}, {0.06f, 0.2f, 0.06f}, false);
    Piece(shoulder, "HandR", "Sphere", wax, {0.f, -0.22f, 0.f}, {0.07f, 0.07f, 0.07f}, false);
    Piece(model, "Head", "Sphere", wax, {0.f, 0.62f, 0.f}, {0.24f, 0.24f, 0.24f}, false);
    Piece(model, "Wick", "Sphere", looks.flame, {0.f, 0.77f, 0.f}, {0.04f, 0.07f, 0.04f}, false);
    GameObject& glow = parent.world().CreateGameObject("Point Light", &figure.transform());
    glow.transform().SetLocalPosition({0.f, 1.35f, 0.f});
    auto& light = glow.AddComponent<Engine::Light>();
    light.type = Engine::LightType::Point;
    light.color = Color(1.f, 0.78f, 0.5f, 1.f);
    light.intensity = 1.6f;
    light.range = 3.8f;
    glow.AddComponent<NoiseLightIntensity>().multiplier = 0.35f;
    figure.AddComponent<Engine::BlobShadow>().radius = 0.28f;
}

void Tile(GameObject& parent, const std::shared_ptr<Engine::Material>& look, int x, int z) {
    GameObject& tile = parent.world().CreateGameObject("Tile", &parent.transform());
    tile.transform().SetLocalPosition(Vector3(static_cast<float>(x), 0.f, static_cast<float>(z)));
    // The block is 1 high and centred at -0.5, so its top is at y = 0, where the props stand. The
    // width of 0.96 leaves a gap of 0.04 between neighbours.
    Piece(tile, "Block", "RoundedBox", look, {0.f, -0.5f, 0.f}, {0.96f, 1.f, 0.96f});
}

}  // namespace

GameObject& BuildTitleDiorama(Engine::World& world) {
    // Made on the first call and kept for the rest of the program, so building the scene again
    // reuses the same materials.
    static const Looks looks;
    GameObject& diorama = world.CreateGameObject("Diorama");

    // A short way from the start tile to the flag, a few stray tiles and two
    // wall blocks at its back; the first text line is the far row.
    const char* rows[] = {
        "##  .",
        "S...E",
        " .. .",
        "  .  ",
    };
    // The bounds repeat the map's size: four lines of at least five characters. A new map also
    // needs new bounds, new prop positions and new arguments to AddBoardDecorations.
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 5; ++x) {
            const char c = rows[3 - z][x];
            if (c == ' ') continue;
            if (c == '#') {
                GameObject& wall = world.CreateGameObject("Wall", &diorama.transform());
                wall.transform().SetLocalPosition(Vector3(static_cast<float>(x), 0.f, static_cast<float>(z)));
                // The block spans -1.0 to 0.8: its foot is level with the underside of the tiles
                // and its top stands above them. At full width, the two walls join without a gap.
                Piece(wall, "Block", "RoundedBox", looks.wall, {0.f, -0.1f, 0.f}, {1.f, 1.8f, 1.f});
                continue;
            }
            // 'E' gets an ordinary ground tile; the letter only marks the place, and the flag is
            // added separately below.
            Tile(diorama, c == 'S' ? looks.start : looks.ground, x, z);
        }
    // The flag at the far end of the way.
    GameObject& end = world.CreateGameObject("End", &diorama.transform());
    end.transform().SetLocalPosition({4.f, 0.f, 2.f});
    Piece(end, "Pole", "Cylinder", looks.pole, {0.f, 0.6f, 0.f}, {0.06f, 1.2f, 0.06f});
    // The cloth runs from x = 0.02 to 0.42, so its edge sits inside the pole, whose radius is
    // 0.03.
    Piece(end, "Flag", "Box", looks.flag, {0.22f, 1.02f, 0.f}, {0.4f, 0.26f, 0.03f});
    // A wax piece waiting halfway.
    GameObject& piece = world.CreateGameObject("WaxPiece", &diorama.transform());
    piece.transform().SetLocalPosition({2.f, 0.f, 2.f});
    Piece(piece, "Wax", "Cylinder", looks.wax, {0.f, 0.15f, 0.f}, {0.22f, 0.3f, 0.22f});
    Piece(piece, "Wick", "Sphere", looks.wick, {0.f, 0.35f, 0.f}, {0.07f, 0.1f, 0.07f});

    Figure(diorama, looks, {0.f, 0.f, 2.f}, 70.f);
    AddBoardDecorations(world, diorama, 5, 4);

    GameObject& camera = world.CreateGameObject("Main Camera");
    auto& cam = camera.AddComponent<Engine::Camera>();
    cam.isMain = true;
    cam.fieldOfView = 40.f;
    cam.backgroundColor = Color(0.16f, 0.12f, 0.16f, 1.f);
    camera.transform().SetPosition({-1.2f, 5.2f, -6.4f});
    // The position has to be set first, since the direction to the target is worked out from where
    // the camera stands.
    camera.transform().LookAt({0.7f, 0.2f, 1.6f});

    GameObject& sun = world.CreateGameObject("Directional Light");
    auto& light = sun.AddComponent<Engine::Light>();
    light.type = Engine::LightType::Directional;
    light.color = Color(1.f, 0.86f, 0.7f, 1.f);
    light.intensity = 0.9f;
    sun.transform().SetRotation(Engine::EulerDegrees(50.f, -30.f, 0.f));
    sun.AddComponent<ThemeLighting>();
    return diorama;
}

}  // namespace Content
