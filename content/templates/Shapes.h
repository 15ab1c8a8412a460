#pragma once
// The two building blocks every hand-built model in the game is made of: a
// flat "Lit" look, and a child object that shows a mesh in one. The board
// pieces, the title diorama and the props all use them, so a look or a part
// is set up the same way wherever it appears.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/fx/MaterialAsignable.h"

namespace Content {

// One material per look, shared by every object that shows it until one
// changes its own.
inline std::shared_ptr<Engine::Material> LitLook(const std::string& name, Engine::Color color,
                                                 Engine::Color emission = Engine::Color(0.f, 0.f, 0.f, 1.f)) {
    auto m = std::make_shared<Engine::Material>("Lit");
    m->name = name;
    m->SetColor("_Color", color);
    m->SetColor("_EmissionColor", emission);
    return m;
}

// A child of `parent` showing `mesh` in `look`. A themed shape takes the
// current theme's material of the look's name in place of the look.
template <typename RendererType = Engine::MeshRenderer>
Engine::GameObject& Shape(Engine::GameObject& parent, const char* name, const char* mesh,
                          const std::shared_ptr<Engine::Material>& look, Engine::Vector3 position,
                          Engine::Vector3 scale, bool themed) {
    Engine::GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    auto& r = go.AddComponent<RendererType>();
    r.mesh = Engine::Meshes::Find(mesh);
    r.SetSharedMaterial(look);
    if (themed) go.AddComponent<MaterialAsignable>().materialName = look->name;
    return go;
}

}  // namespace Content
