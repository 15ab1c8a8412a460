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
#include "game/avatar/PieceReconstruct.h"
#include "game/elements/Teleporter.h"
#include "game/fx/MaterialAsignable.h"

namespace Content {
using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// One material per look, shared by every clone until one changes its own.
std::shared_ptr<Engine::Material> Look(const char* name, Color color, Color emission = Color(0.f, 0.f, 0.f, 1.f)) {
    auto m = std::make_shared<Engine::Material>("Lit");
    m->name = name;
    m->SetColor("_Color", color);
    m->SetColor("_EmissionColor", emission);
    return m;
}

GameObject& Part(GameObject& parent, const char* name, const char* mesh, const std::shared_ptr<Engine::Material>& look,
                 Vector3 position, Vector3 scale) {
    GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    auto& r = go.AddComponent<Engine::MeshRenderer>();
    r.mesh = Engine::Meshes::Find(mesh);
    r.SetSharedMaterial(look);
    // The current theme's material of the same name replaces this look.
    go.AddComponent<MaterialAsignable>().materialName = look->name;
    return go;
}

// The volume the avatar's colliders touch when it stands on the cell.
void CellTrigger(GameObject& go, int layer) {
    go.SetLayer(layer);
    auto& c = go.AddComponent<Engine::BoxCollider>();
    c.isTrigger = true;
    c.center = Vector3(0.f, 0.25f, 0.f);
    c.size = Vector3(0.8f, 0.5f, 0.8f);
}

struct Looks {
    std::shared_ptr<Engine::Material> ground = Look("Ground", {0.78f, 0.66f, 0.52f, 1.f});
    std::shared_ptr<Engine::Material> start = Look("Start", {0.95f, 0.85f, 0.55f, 1.f}, {0.3f, 0.22f, 0.08f, 1.f});
    std::shared_ptr<Engine::Material> wall = Look("Wall", {0.36f, 0.30f, 0.27f, 1.f});
    std::shared_ptr<Engine::Material> pole = Look("Pole", {0.45f, 0.33f, 0.22f, 1.f});
    std::shared_ptr<Engine::Material> flag = Look("Flag", {0.85f, 0.2f, 0.15f, 1.f}, {0.4f, 0.08f, 0.04f, 1.f});
    std::shared_ptr<Engine::Material> wax = Look("Wax", {0.98f, 0.93f, 0.78f, 1.f}, {0.35f, 0.25f, 0.1f, 1.f});
    std::shared_ptr<Engine::Material> wick = Look("Wick", {1.f, 0.7f, 0.3f, 1.f}, {2.5f, 1.4f, 0.4f, 1.f});
    std::shared_ptr<Engine::Material> ice = Look("Ice", {0.70f, 0.90f, 1.f, 0.85f});
    std::shared_ptr<Engine::Material> padBase = Look("PadBase", {0.55f, 0.50f, 0.60f, 1.f});
    std::shared_ptr<Engine::Material> pad = Look("Pad", {1.f, 0.5f, 0.5f, 1.f}, {0.4f, 0.2f, 0.2f, 1.f});
    std::shared_ptr<Engine::Material> doorA = Look("DoorA", {0.2f, 0.35f, 0.85f, 1.f});
    std::shared_ptr<Engine::Material> keyA = Look("KeyA", {0.3f, 0.6f, 1.f, 1.f}, {0.1f, 0.2f, 0.4f, 1.f});
    std::shared_ptr<Engine::Material> doorB = Look("DoorB", {0.55f, 0.2f, 0.55f, 1.f});
    std::shared_ptr<Engine::Material> keyB = Look("KeyB", {1.f, 0.35f, 1.f, 1.f}, {0.4f, 0.1f, 0.4f, 1.f});
};

Looks& L() {
    static Looks looks;
    return looks;
}

void GroundBlock(GameObject& go, const std::shared_ptr<Engine::Material>& look) {
    Part(go, "Block", "RoundedBox", look, {0.f, -0.5f, 0.f}, {0.96f, 1.f, 0.96f});
}

void Door(GameObject& go, const std::shared_ptr<Engine::Material>& look) {
    Part(go, "Door", "Box", look, {0.f, 0.6f, 0.f}, {0.9f, 1.2f, 0.2f});
    CellTrigger(go, Engine::Layers::NameToLayer("Elements"));
}

void Key(GameObject& go, const std::shared_ptr<Engine::Material>& look) {
    Part(go, "Bow", "Cylinder", look, {0.f, 0.55f, 0.f}, {0.3f, 0.06f, 0.3f});
    Part(go, "Shaft", "Box", look, {0.f, 0.55f, 0.25f}, {0.07f, 0.07f, 0.35f});
    CellTrigger(go, Engine::Layers::NameToLayer("Elements"));
}

void WaxPiece(GameObject& go, float height, int value) {
    Part(go, "Wax", "Cylinder", L().wax, {0.f, height * 0.5f, 0.f}, {0.22f, height, 0.22f});
    Part(go, "Wick", "Sphere", L().wick, {0.f, height + 0.05f, 0.f}, {0.07f, 0.1f, 0.07f});
    CellTrigger(go, Engine::Layers::NameToLayer("Elements"));
    auto& piece = go.AddComponent<Ashgrove::Avatar::PieceReconstruct>();
    piece.PieceValue = value;
    piece._sound = Engine::AudioClips::Find("fx_wax_pickup");
}

}  // namespace

void RegisterBoardTemplates() {
    using Engine::Registry;
    const int ground = Engine::Layers::NameToLayer("Ground");
    const int elements = Engine::Layers::NameToLayer("Elements");

    Registry::RegisterTemplate("NormalGround2", [ground](GameObject& go) {
        GroundBlock(go, L().ground);
        CellTrigger(go, ground);
    });
    Registry::RegisterTemplate("StartGround", [ground](GameObject& go) {
        GroundBlock(go, L().start);
        CellTrigger(go, ground);
    });
    Registry::RegisterTemplate("IceGround", [ground](GameObject& go) {
        GroundBlock(go, L().ice);
        CellTrigger(go, ground);
    });
    Registry::RegisterTemplate("Wall", [](GameObject& go) {
        Part(go, "Block", "RoundedBox", L().wall, {0.f, -0.1f, 0.f}, {1.f, 1.8f, 1.f});
    });
    Registry::RegisterTemplate("End", [elements](GameObject& go) {
        Part(go, "Pole", "Cylinder", L().pole, {0.f, 0.6f, 0.f}, {0.06f, 1.2f, 0.06f});
        Part(go, "Flag", "Box", L().flag, {0.2f, 1.0f, 0.f}, {0.4f, 0.28f, 0.03f});
        CellTrigger(go, elements);
    });
    Registry::RegisterTemplate("WaxPiece", [](GameObject& go) { WaxPiece(go, 0.25f, 1); });
    Registry::RegisterTemplate("WaxPiece2", [](GameObject& go) { WaxPiece(go, 0.4f, 2); });
    Registry::RegisterTemplate("Teleporter", [elements](GameObject& go) {
        // Stands half a tile lower than the ground: its block reaches the same top.
        Part(go, "Block", "RoundedBox", L().padBase, {0.f, 0.f, 0.f}, {0.96f, 1.f, 0.96f});
        Part(go, "Pad", "Cylinder", L().pad, {0.f, 0.52f, 0.f}, {0.7f, 0.04f, 0.7f});
        go.AddComponent<Teleporter>();
        go.SetLayer(elements);
        auto& c = go.AddComponent<Engine::BoxCollider>();
        c.isTrigger = true;
        c.center = Vector3(0.f, 0.75f, 0.f);
        c.size = Vector3(0.8f, 0.5f, 0.8f);
    });
    Registry::RegisterTemplate("DoorA", [](GameObject& go) { Door(go, L().doorA); });
    Registry::RegisterTemplate("KeyA", [](GameObject& go) { Key(go, L().keyA); });
    Registry::RegisterTemplate("DoorB", [](GameObject& go) { Door(go, L().doorB); });
    Registry::RegisterTemplate("KeyB", [](GameObject& go) { Key(go, L().keyB); });
}

}  // namespace Content
