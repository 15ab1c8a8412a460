/*
 * Keeps the registries that drawing reads: meshes by name, and the enabled cameras, renderers and
 * lights, which join in OnEnable and leave in OnDisable. It also holds material lookups with their
 * fallbacks, the renderer's private copy of its first material, and the camera's matrices, both
 * derived from viewPose.
 */
#include <algorithm>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/EnabledList.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {
// The transparent comparator lets Find search by string_view without building a string.
std::map<std::string, std::shared_ptr<Mesh>, std::less<>>& MeshTable() {
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> table;
    return table;
}
EnabledList<Camera>& Cameras() {
    static EnabledList<Camera> list;
    return list;
}
EnabledList<MeshRenderer>& Renderers() {
    static EnabledList<MeshRenderer> list;
    return list;
}
EnabledList<Light>& Lights() {
    static EnabledList<Light> list;
    return list;
}
}  // namespace

// Counts from 1, so zero is never handed out.
uint64_t ResourceUid::Next() {
    static uint64_t next = 0;
    return ++next;
}

void Meshes::Register(std::shared_ptr<Mesh> mesh) {
    // A second mesh of the same name replaces the first in the table, while holders of the old
    // pointer keep it alive. A null mesh is ignored.
    if (mesh) MeshTable()[mesh->name] = std::move(mesh);
}

std::shared_ptr<Mesh> Meshes::Find(std::string_view name) {
    auto it = MeshTable().find(name);
    return it == MeshTable().end() ? nullptr : it->second;
}

Color Material::GetColor(std::string_view prop) const {
    auto it = colors_.find(prop);
    // A missing colour reads as opaque white, so a material without "_Color" has alpha 1.
    return it == colors_.end() ? Color(1.f) : it->second;
}

float Material::GetFloat(std::string_view prop, float d) const {
    auto it = floats_.find(prop);
    return it == floats_.end() ? d : it->second;
}

const std::string& Material::GetTexture(std::string_view prop) const {
    // Static so the returned reference stays valid after the call.
    static const std::string none;
    auto it = textures_.find(prop);
    return it == textures_.end() ? none : it->second;
}

// The first call clones the shared material, or makes a default one for an empty list, so edits
// through the result don't reach other renderers. Later calls return the same instance; only the
// first slot is treated this way.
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

void MeshRenderer::OnEnable() { Renderers().Add(this); }
void MeshRenderer::OnDisable() { Renderers().Remove(this); }
const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return Renderers().Items(); }

void Light::OnEnable() { Lights().Add(this); }
void Light::OnDisable() { Lights().Remove(this); }
const std::vector<Light*>& Light::Enabled() { return Lights().Items(); }

void Camera::OnEnable() { Cameras().Add(this); }
void Camera::OnDisable() { Cameras().Remove(this); }
const std::vector<Camera*>& Camera::Enabled() { return Cameras().Items(); }

// If several enabled cameras are marked main, the first in the list wins. Null when none is
// enabled.
Camera* Camera::main() {
    const std::vector<Camera*>& cameras = Enabled();
    for (Camera* c : cameras)
        if (c->isMain) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

CameraPose Camera::viewPose() const {
    // The override replaces the whole pose, field of view included, so the view and projection
    // matrices change together.
    if (hasOverride_) return override_;
    CameraPose p;
    p.position = transform().position();
    p.rotation = transform().rotation();
    p.fieldOfView = fieldOfView;
    return p;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    CameraPose p = viewPose();
    // Rotates first, then moves; the inverse takes world space to camera space. The transform's
    // scale is left out, so it can't distort the view.
    glm::mat4 pose = glm::translate(glm::mat4(1.f), p.position) * glm::mat4_cast(p.rotation);
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // Left-handed, with clip depth from -1 to 1. A zero or negative aspect falls back to 1, which
    // avoids a division by zero.
    return glm::perspectiveLH_NO(glm::radians(viewPose().fieldOfView), aspect > 0.f ? aspect : 1.f, nearClip, farClip);
}

}  // namespace Engine
