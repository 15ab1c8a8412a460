#include <algorithm>
#include <map>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {
std::map<std::string, std::shared_ptr<Mesh>, std::less<>>& MeshTable() {
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> table;
    return table;
}
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

void Meshes::Register(std::shared_ptr<Mesh> mesh) {
    if (mesh) MeshTable()[mesh->name] = std::move(mesh);
}

std::shared_ptr<Mesh> Meshes::Find(std::string_view name) {
    auto it = MeshTable().find(name);
    return it == MeshTable().end() ? nullptr : it->second;
}

Color Material::GetColor(std::string_view prop) const {
    auto it = colors_.find(prop);
    return it == colors_.end() ? Color(1.f) : it->second;
}

float Material::GetFloat(std::string_view prop, float d) const {
    auto it = floats_.find(prop);
    return it == floats_.end() ? d : it->second;
}

std::string Material::GetTexture(std::string_view prop) const {
    auto it = textures_.find(prop);
    return it == textures_.end() ? std::string() : it->second;
}

Material& MeshRenderer::material() {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::make_shared<Material>());
        ownsFirst_ = true;
    } else if (!ownsFirst_) {
        sharedMaterials.front() = sharedMaterials.front()->Clone();
        ownsFirst_ = true;
    }
    return *sharedMaterials.front();
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->isMain) return c;
    return Cameras().empty() ? nullptr : Cameras().front();
}

}  // namespace Engine
