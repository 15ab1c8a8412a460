#pragma once
// Scene components the platform draws: mesh renderers, cameras and lights.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    // Shared with other renderers until `material()` asks for this renderer's
    // own instance; templates hand every clone the same material, so a large
    // board costs no copies until a tile changes its look.
    std::vector<std::shared_ptr<Material>, ObjectPool::Allocator<std::shared_ptr<Material>>> sharedMaterials;
    bool castShadows = true;

    // This renderer's own first material, copied from the shared one on first use.
    Material& material();
    const Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }
    void SetSharedMaterial(std::shared_ptr<Material> m) { sharedMaterials.assign(1, std::move(m)); ownsFirst_ = false; }

    void OnEnable() override;
    void OnDisable() override;
    // Every enabled renderer on an active object, of every world, in the order
    // they were enabled; the drawer keeps those of the world it draws.
    static const std::vector<MeshRenderer*>& Enabled();

    // Where the frame preparation last placed this renderer: most of a board
    // stands still, so its matrix and box are kept until the transform's
    // change stamp or the mesh moves on. Stamps and mesh ids are unique, so
    // a stale entry never matches.
    struct Placement {
        uint64_t stamp = 0;
        uint64_t meshUid = 0;
        uint64_t meshVersion = 0;
        glm::mat4 model{1.f};
        glm::mat3 normal{1.f};  // inverse transpose of the model's 3x3, for lighting
        Aabb worldBounds;
    };
    Placement& placement() const { return placement_; }

private:
    bool ownsFirst_ = false;
    mutable Placement placement_;
};

// A renderer whose mesh an animator poses. The game's animated models are
// rigid parts moved by their animators, so it draws exactly like a mesh
// renderer; it exists so templates and game code can ask for it by type.
class SkinnedMeshRenderer : public MeshRenderer {};

// A camera pose: where it is, which way it looks and how wide.
struct CameraPose {
    Vector3 position{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f;
};

class Camera : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200.f;
    Color backgroundColor{0.1f, 0.1f, 0.15f, 1.f};
    bool isMain = false;

    void OnEnable() override;
    void OnDisable() override;
    // The camera marked main, or the first enabled camera.
    static Camera* main();
    // Every enabled camera on an active object, of every world.
    static const std::vector<Camera*>& Enabled();

    // What the camera shows: its own transform and field of view, unless a
    // camera brain is showing a virtual camera through it.
    CameraPose viewPose() const;
    void SetViewOverride(const CameraPose& pose) { override_ = pose; hasOverride_ = true; }
    void ClearViewOverride() { hasOverride_ = false; }
    bool hasViewOverride() const { return hasOverride_; }

    // World to view space of the shown pose: +x right, +y up, +z the way the camera looks.
    glm::mat4 worldToCameraMatrix() const;
    // View to clip space of the shown pose for the given width / height.
    glm::mat4 projectionMatrix(float aspect) const;

private:
    CameraPose override_;
    bool hasOverride_ = false;
};

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.f, 1.f, 1.f, 1.f};
    float intensity = 1.f;
    float range = 10.f;  // point lights

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Light*>& Enabled();
};

}  // namespace Engine
