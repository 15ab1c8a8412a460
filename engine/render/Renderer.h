#pragma once
// Scene components the platform draws: mesh renderers, cameras and lights.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    // Instances owned by this renderer (first one is `material()`).
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;

    // The renderer's own first material, made on demand.
    Material& material();
    void SetMaterial(const Material& m) { materials.assign(1, m.Clone()); }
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
};

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.f, 1.f, 1.f, 1.f};
    float intensity = 1.f;
    float range = 10.f;  // point lights
};

}  // namespace Engine
