/*
 * Registers the builders that turn an empty game object into a board tile or item: ground, ice,
 * wall, goal, wax, teleporter, doors and keys. Each builder hangs primitive meshes under the
 * object, adds a trigger box where the avatar has to be noticed, and then adds the behaviour
 * component, handing it pointers to parts made a moment before, so parts come first. Materials
 * come from one shared set made on first use. Positions are local, with the ground's top at height
 * zero, and neighbouring dimensions depend on one another, so moving one part often means moving
 * others.
 */
#include <memory>
#include <string>

#include "content/templates/Templates.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "content/sounds/GameSounds.h"
#include "content/templates/ElementMotion.h"
#include "content/templates/Shapes.h"
#include "engine/anim/Animator.h"
#include "game/avatar/PieceReconstruct.h"
#include "game/elements/DisplaceGround.h"
#include "content/templates/ColourSymbols.h"
#include "game/elements/Door.h"
#include "game/elements/EndPrefab.h"
#include "game/elements/IceCube.h"
#include "game/elements/Key.h"
#include "game/elements/Teleporter.h"
#include "game/fx/FloatingObjects.h"
#include "game/fx/MaterialAsignable.h"

namespace Content {
using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// The current theme's material of the same name replaces this look.
template <typename RendererType = Engine::MeshRenderer>
GameObject& Part(GameObject& parent, const char* name, const char* mesh, const std::shared_ptr<Engine::Material>& look,
                 Vector3 position, Vector3 scale) {
    // The renderer type is a template argument because one part, the door's right panel, needs a
    // skinned renderer; the others take the default.
    return Shape<RendererType>(parent, name, mesh, look, position, scale, true);
}

// A part in a look of its own, which no theme replaces.
GameObject& PlainPart(GameObject& parent, const char* name, const char* mesh,
                      const std::shared_ptr<Engine::Material>& look, Vector3 position, Vector3 scale) {
    return Shape(parent, name, mesh, look, position, scale, false);
}

// An empty child with no mesh. Whatever is parented to it is placed relative to this point and
// turns about it, which is how hinges and flag joints work here.
GameObject& Pivot(GameObject& parent, const char* name, Vector3 position) {
    GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
    go.transform().SetLocalPosition(position);
    return go;
}

// The volume the avatar's colliders touch when it stands on the cell.
void CellTrigger(GameObject& go, int layer) {
    // The box reaches from height 0 to 0.5 and 0.4 out from the centre on each side, so triggers
    // on cells one unit apart leave a gap of 0.2 and do not overlap.
    go.SetLayer(layer);
    auto& c = go.AddComponent<Engine::BoxCollider>();
    c.isTrigger = true;
    c.center = Vector3(0.f, 0.25f, 0.f);
    c.size = Vector3(0.8f, 0.5f, 0.8f);
}

// One material per look, shared by the tiles that use it, so a change made to one of these objects
// shows on all of them. Landing, sheen, halo and lock are used through PlainPart and so stay out
// of the theme's reach.
struct Looks {
    std::shared_ptr<Engine::Material> ground = LitLook("Ground", {0.78f, 0.66f, 0.52f, 1.f});
    std::shared_ptr<Engine::Material> start = LitLook("Start", {0.95f, 0.85f, 0.55f, 1.f}, {0.3f, 0.22f, 0.08f, 1.f});
    std::shared_ptr<Engine::Material> wall = LitLook("Wall", {0.36f, 0.30f, 0.27f, 1.f});
    std::shared_ptr<Engine::Material> pole = LitLook("Pole", {0.45f, 0.33f, 0.22f, 1.f});
    std::shared_ptr<Engine::Material> flag = LitLook("Flag", {0.85f, 0.2f, 0.15f, 1.f}, {0.4f, 0.08f, 0.04f, 1.f});
    std::shared_ptr<Engine::Material> wax = LitLook("Wax", {0.98f, 0.93f, 0.78f, 1.f}, {0.35f, 0.25f, 0.1f, 1.f});
    std::shared_ptr<Engine::Material> wick = LitLook("Wick", {1.f, 0.7f, 0.3f, 1.f}, {2.5f, 1.4f, 0.4f, 1.f});
    std::shared_ptr<Engine::Material> ice = LitLook("Ice", {0.70f, 0.90f, 1.f, 0.85f});
    std::shared_ptr<Engine::Material> padBase = LitLook("PadBase", {0.55f, 0.50f, 0.60f, 1.f});
    std::shared_ptr<Engine::Material> pad = LitLook("Pad", {1.f, 0.5f, 0.5f, 1.f}, {0.4f, 0.2f, 0.2f, 1.f});
    std::shared_ptr<Engine::Material> doorA = LitLook("DoorA", {0.2f, 0.35f, 0.85f, 1.f});
    std::shared_ptr<Engine::Material> keyA = LitLook("KeyA", {0.3f, 0.6f, 1.f, 1.f}, {0.1f, 0.2f, 0.4f, 1.f});
    std::shared_ptr<Engine::Material> doorB = LitLook("DoorB", {0.55f, 0.2f, 0.55f, 1.f});
    std::shared_ptr<Engine::Material> keyB = LitLook("KeyB", {1.f, 0.35f, 1.f, 1.f}, {0.4f, 0.1f, 0.4f, 1.f});
    std::shared_ptr<Engine::Material> sheen =
        LitLook("IceSheen", {0.92f, 0.98f, 1.f, 0.55f}, {0.25f, 0.35f, 0.45f, 1.f});
    std::shared_ptr<Engine::Material> halo = LitLook("PadHalo", {1.f, 1.f, 1.f, 0.25f}, {0.3f, 0.3f, 0.3f, 1.f});
    std::shared_ptr<Engine::Material> landing =
        LitLook("LandingMark", {1.f, 0.96f, 0.88f, 0.24f}, {0.12f, 0.11f, 0.1f, 1.f});
    std::shared_ptr<Engine::Material> lock = LitLook("DoorLock", {0.75f, 0.6f, 0.3f, 1.f}, {0.1f, 0.08f, 0.03f, 1.f});
};

// Built on the first call, when a tile is first made, rather than during static initialisation or
// registration. The set then lives until the program ends.
Looks& L() {
    static Looks looks;
    return looks;
}

// The block is one unit high and centred at -0.5, so its top lies at exactly 0, the level the
// other parts are measured from. A width of 0.96 leaves a 0.04 seam between neighbours.
void GroundBlock(GameObject& go, const std::shared_ptr<Engine::Material>& look, Color contrast = kContrastGround) {
    Part(go, "Block", "RoundedBox", look, {0.f, -0.5f, 0.f}, {0.96f, 1.f, 0.96f});
    auto& high = go.AddComponent<HighContrastLook>();
    high.colour = contrast;
    // Parts are listed by the name they were created with, so renaming a part means changing its
    // entry here too.
    high.parts = {"Block"};
}

// The faint plate that shows where a flying tile lands.
void LandingPlate(GameObject& go) {
    // Spans -0.02 to 0 in height, level with the block's top, and is a little narrower than the
    // block.
    GameObject& plate = PlainPart(go, "LandingMark", "Box", L().landing, {0.f, -0.01f, 0.f}, {0.9f, 0.02f, 0.9f});
    plate.GetComponent<Engine::MeshRenderer>()->castShadows = false;
    plate.AddComponent<LandingMark>().tile = &go;
}

// A frame of two posts and a lintel, and two panels that swing open on
// their hinges; the key comes to rest in the lock between them.
void DoorTile(GameObject& go, const std::shared_ptr<Engine::Material>& look, int linkIndex) {
    // The posts are 0.1 wide and centred at 0.45, so their inner faces stand at 0.4, exactly where
    // the hinges go. The lintel's underside, at 1.27, overlaps the post tops at 1.3 and leaves no
    // slit.
    Part(go, "PostL", "Box", L().pole, {-0.45f, 0.65f, 0.f}, {0.1f, 1.3f, 0.26f});
    Part(go, "PostR", "Box", L().pole, {0.45f, 0.65f, 0.f}, {0.1f, 1.3f, 0.26f});
    Part(go, "Lintel", "Box", L().pole, {0.f, 1.33f, 0.f}, {1.0f, 0.12f, 0.28f});
    GameObject& rig = Pivot(go, "Rig", {0.f, 0.f, 0.f});
    GameObject& hingeL = Pivot(rig, "HingeL", {-0.4f, 0.f, 0.f});
    GameObject& hingeR = Pivot(rig, "HingeR", {0.4f, 0.f, 0.f});
    // Each panel is offset from its hinge by about half its width so that it swings from its edge.
    // The left one covers -0.395 to -0.005 and the right one mirrors it, leaving a gap of 0.01 in
    // the middle when shut.
    Part(hingeL, "PanelL", "RoundedBox", look, {0.2f, 0.62f, 0.f}, {0.39f, 1.2f, 0.12f});
    GameObject& panelR = Part<Engine::SkinnedMeshRenderer>(hingeR, "PanelR", "RoundedBox", look, {-0.2f, 0.62f, 0.f},
                                                         {0.39f, 1.2f, 0.12f});
    // Starts the right panel at the zero value of its opening parameter. The same renderer is
    // passed to DoorPanels below as its skin.
    panelR.GetComponent<Engine::SkinnedMeshRenderer>()->material().SetFloat("_Open", 0.f);
    GameObject& lockPart = PlainPart(rig, "Lock", "Cylinder", L().lock, {0.f, 0.62f, 0.f}, {0.16f, 0.16f, 0.16f});
    // A cylinder stands upright by default; a quarter turn about x lays it along z so its round
    // ends face both sides of the door. At 0.16 long it sticks out 0.02 beyond each face of the
    // 0.12 thick panels.
    lockPart.transform().SetLocalRotation(Engine::EulerDegrees(90.f, 0.f, 0.f));
    // The key's origin rests here; its shaft, half a unit above the origin,
    // then sits in the lock.
    GameObject& bone = Pivot(rig, "KeyBone", {0.f, 0.07f, 0.f});
    auto& animator = rig.AddComponent<Engine::Animator>();
    auto& panels = rig.AddComponent<DoorPanels>();
    // DoorPanels works through these pointers, so the hinges, the skinned panel, the lock and the
    // animator must all exist by this point.
    panels.animator = &animator;
    panels.leftHinge = &hingeL;
    panels.rightHinge = &hingeR;
    panels.skin = panelR.GetComponent<Engine::SkinnedMeshRenderer>();
    panels.lock = lockPart.GetComponent<Engine::MeshRenderer>();
    CellTrigger(go, Engine::Layers::NameToLayer("Elements"));
    // The key's symbol on the lintel and on both faces of both panels.
    AddSymbol(go, KeySymbol(linkIndex), {0.f, 1.4f, 0.f}, 0.3f, true);
    // x is the panel's centre seen from its own hinge. The symbols are children of the hinges, so
    // they swing with the panels, and 0.065 puts them just clear of the panel face at 0.06.
    for (auto [hinge, x] : {std::pair{&hingeL, 0.2f}, std::pair{&hingeR, -0.2f}})
        for (float side : {-1.f, 1.f}) {
            GameObject& face = AddSymbol(*hinge, KeySymbol(linkIndex), {x, 0.85f, side * 0.065f}, 0.22f, true);
            // Symbols lie flat unless turned, as the one on top of the lintel does; this stands
            // them up against the panel.
            face.transform().SetLocalRotation(Engine::EulerDegrees(90.f, 0.f, 0.f));
        }
    auto& safe = go.AddComponent<SafePaletteLook>();
    safe.colour = SafeDoorColour(linkIndex);
    safe.parts = {"PanelL", "PanelR"};
    auto& door = go.AddComponent<::Door>();
    door.linkIndex = linkIndex;
    // The bone's height of 0.07 plus the shaft's 0.55 in KeyTile gives 0.62, the height of the
    // lock. Change one of the three and the others must follow.
    door.keyBone = &bone;
    door.doorClip = Engine::AudioClips::Find(std::string(SoundNames::DoorOpen));
}

// The key floats above its tile, turning slowly; its shaft is its forward
// axis, the way it enters the lock.
void KeyTile(GameObject& go, const std::shared_ptr<Engine::Material>& look, int linkIndex) {
    // The shaft runs along z from -0.08 to 0.28 and its rear end is sunk into the bow, which ends
    // at 0.01. The bit hangs below the shaft's front end.
    Part(go, "Bow", "Cylinder", look, {0.f, 0.55f, -0.12f}, {0.26f, 0.06f, 0.26f});
    Part(go, "Shaft", "Box", look, {0.f, 0.55f, 0.1f}, {0.06f, 0.06f, 0.36f});
    Part(go, "Bit", "Box", look, {0.f, 0.5f, 0.24f}, {0.05f, 0.1f, 0.08f});
    // Its door's symbol, on both faces of the bow.
    AddSymbol(go, KeySymbol(linkIndex), {0.f, 0.59f, -0.12f}, 0.2f, true);
    // The bow is 0.06 thick around height 0.55, so its faces are at 0.58 and 0.52; the two symbols
    // sit 0.01 outside them.
    AddSymbol(go, KeySymbol(linkIndex), {0.f, 0.51f, -0.12f}, 0.2f, true);
    auto& safe = go.AddComponent<SafePaletteLook>();
    safe.colour = SafeKeyColour(linkIndex);
    safe.parts = {"Bow", "Shaft", "Bit"};
    CellTrigger(go, Engine::Layers::NameToLayer("Elements"));
    auto& floating = go.AddComponent<FloatingObjects>();
    floating.factor = 4.f;
    floating.speed = 2.5f;
    floating.rotate = true;
    floating.rotateSpeed = 1.2f;
    auto& key = go.AddComponent<::Key>();
    // Must equal the index of the door it belongs to; the same number also picks the symbol and
    // the safe palette colour.
    key.linkIndex = linkIndex;
}

// A wax piece is upright candles on a small dish, one candle per part it
// gives back: a two-part piece reads as a pair from any height of camera.
void WaxPiece(GameObject& go, int value) {
    Part(go, "Dish", "Cylinder", L().pole, {0.f, 0.02f, 0.f}, {0.46f, 0.04f, 0.46f});
    const float height = 0.3f;
    // There are places for one candle in the centre or two at -0.11 and 0.11, which covers the
    // values registered below.
    for (int i = 0; i < value; ++i) {
        const float x = value == 1 ? 0.f : (i == 0 ? -0.11f : 0.11f);
        // The second candle is shorter, 0.24 against 0.3, so the pair is uneven.
        const float h = height - 0.06f * static_cast<float>(i);
        const std::string wax = i == 0 ? "Wax" : "Wax" + std::to_string(i + 1);
        const std::string wick = i == 0 ? "Wick" : "Wick" + std::to_string(i + 1);
        Part(go, wax.c_str(), "Cylinder", L().wax, {x, 0.04f + h * 0.5f, 0.f}, {0.18f, h, 0.18f});
        // The candle stands on the dish's top at 0.04. The wick is 0.1 high and centred 0.05 above
        // the candle's top, so it just touches it: for the first candle, wax from 0.04 to 0.34 and
        // wick from 0.34 to 0.44.
        Part(go, wick.c_str(), "Sphere", L().wick, {x, 0.04f + h + 0.05f, 0.f}, {0.07f, 0.1f, 0.07f});
    }
    CellTrigger(go, Engine::Layers::NameToLayer("Elements"));
    auto& piece = go.AddComponent<Ashgrove::Avatar::PieceReconstruct>();
    piece.PieceValue = value;
    piece._sound = Engine::AudioClips::Find("fx_wax_pickup");
}

}  // namespace

// Nothing is built here: each lambda runs later, on the object being made. Materials and sound
// clips are therefore looked up at build time, while the two layers below are resolved now and
// must already be defined.
void RegisterBoardTemplates() {
    using Engine::Registry;
    // Captured by value in the lambdas, because these locals are gone by the time a template is
    // built.
    const int ground = Engine::Layers::NameToLayer("Ground");
    const int elements = Engine::Layers::NameToLayer("Elements");

    // Ground waits below and flies in as the avatar comes near.
    Registry::RegisterTemplate("NormalGround2", [ground](GameObject& go) {
        GroundBlock(go, L().ground);
        LandingPlate(go);
        CellTrigger(go, ground);
        go.AddComponent<Ashvale::Levels::DisplaceGround>();
    });
    Registry::RegisterTemplate("StartGround", [ground](GameObject& go) {
        // Same build as the normal ground, differing only in its look and its high contrast
        // colour.
        GroundBlock(go, L().start, kContrastStart);
        LandingPlate(go);
        CellTrigger(go, ground);
        go.AddComponent<Ashvale::Levels::DisplaceGround>();
    });
    Registry::RegisterTemplate("IceGround", [ground](GameObject& go) {
        // Ice gets neither a landing plate nor DisplaceGround. The two belong together, since the
        // plate marks where a flying tile comes down.
        GroundBlock(go, L().ice, kContrastIce);
        // Streaks of frost catch the light across the top.
        GameObject& a = PlainPart(go, "SheenA", "Box", L().sheen, {-0.12f, 0.005f, 0.05f}, {0.08f, 0.01f, 0.7f});
        // Both streaks are turned by the same angle so they run parallel. They are 0.01 thick and
        // centred at 0.005, so they rest on the block's top.
        a.transform().SetLocalRotation(Engine::EulerDegrees(0.f, 35.f, 0.f));
        GameObject& b = PlainPart(go, "SheenB", "Box", L().sheen, {0.18f, 0.005f, -0.1f}, {0.05f, 0.01f, 0.45f});
        b.transform().SetLocalRotation(Engine::EulerDegrees(0.f, 35.f, 0.f));
        CellTrigger(go, ground);
        go.AddComponent<Ashvale::MeChanics::IceCube>().iceClip =
            Engine::AudioClips::Find(std::string(SoundNames::IceSlide));
    });
    // The wall block spans -1 to 0.4 in height and fills the full unit width, so adjoining walls
    // meet without a seam. It has no trigger.
    Registry::RegisterTemplate("Wall", [](GameObject& go) {
        // Low enough that the camera sees the path over the walls.
        Part(go, "Block", "RoundedBox", L().wall, {0.f, -0.3f, 0.f}, {1.f, 1.4f, 1.f});
        auto& high = go.AddComponent<HighContrastLook>();
        high.colour = kContrastWall;
        high.parts = {"Block"};
    });
    Registry::RegisterTemplate("End", [elements](GameObject& go) {
        Part(go, "Pole", "Cylinder", L().pole, {0.f, 0.6f, 0.f}, {0.06f, 1.2f, 0.06f});
        Part(go, "Knob", "Sphere", L().wick, {0.f, 1.23f, 0.f}, {0.09f, 0.09f, 0.09f});
        // The cloth's inner edge lies on this pivot at the pole, and the tip's pivot lies on the
        // cloth's outer edge at 0.4. Nesting the second under the first makes the tip follow the
        // sway and add its own.
        GameObject& pivot = Pivot(go, "FlagPivot", {0.f, 1.0f, 0.f});
        // The cloth in two pieces, the outer one rippling behind the sway.
        Part(pivot, "Flag", "Box", L().flag, {0.2f, 0.f, 0.f}, {0.4f, 0.28f, 0.03f});
        GameObject& tipPivot = Pivot(pivot, "TipPivot", {0.4f, 0.f, 0.f});
        Part(tipPivot, "FlagTip", "Box", L().flag, {0.1f, 0.f, 0.f}, {0.2f, 0.24f, 0.03f});
        auto& wave = go.AddComponent<FlagWave>();
        wave.pivot = &pivot;
        wave.cloth = &tipPivot;
        CellTrigger(go, elements);
        go.AddComponent<EndPrefab>();
    });
    Registry::RegisterTemplate("WaxPiece", [](GameObject& go) { WaxPiece(go, 1); });
    Registry::RegisterTemplate("WaxPiece2", [](GameObject& go) { WaxPiece(go, 2); });
    Registry::RegisterTemplate("Teleporter", [elements](GameObject& go) {
        // Stands half a tile lower than the ground: its block reaches the same top.
        Part(go, "Block", "RoundedBox", L().padBase, {0.f, 0.f, 0.f}, {0.96f, 1.f, 0.96f});
        // The pad sits on the block's top at 0.5 and is 0.04 thick; the halo above it starts at
        // 0.54, directly on the pad.
        GameObject& pad = Part(go, "Pad", "Cylinder", L().pad, {0.f, 0.52f, 0.f}, {0.7f, 0.04f, 0.7f});
        PlainPart(go, "Halo", "Cylinder", L().halo, {0.f, 0.6f, 0.f}, {0.5f, 0.12f, 0.5f});
        go.AddComponent<PadGlow>().glow = pad.GetComponent<Engine::MeshRenderer>();
        go.AddComponent<Teleporter>().teleportClip = Engine::AudioClips::Find(std::string(SoundNames::Teleport));
        // After the pad has taken its pair's colour: the pair's symbol.
        go.AddComponent<PadSymbolLook>();
        go.SetLayer(elements);
        // CellTrigger would put the box half a unit too low here. This one covers 0.5 to 1
        // locally, which, with the tile standing half a unit down, is the same 0 to 0.5 above the
        // ground as on other cells.
        auto& c = go.AddComponent<Engine::BoxCollider>();
        c.isTrigger = true;
        c.center = Vector3(0.f, 0.75f, 0.f);
        c.size = Vector3(0.8f, 0.5f, 0.8f);
    });
    // Each door-and-key pair has templates of its own, paired by link index.
    Registry::RegisterTemplate("DoorA", [](GameObject& go) { DoorTile(go, L().doorA, 0); });
    Registry::RegisterTemplate("KeyA", [](GameObject& go) { KeyTile(go, L().keyA, 0); });
    // Index 1 here and in KeyB makes the second pair; a further pair needs its own index and its
    // own two looks.
    Registry::RegisterTemplate("DoorB", [](GameObject& go) { DoorTile(go, L().doorB, 1); });
    Registry::RegisterTemplate("KeyB", [](GameObject& go) { KeyTile(go, L().keyB, 1); });
}

}  // namespace Content
