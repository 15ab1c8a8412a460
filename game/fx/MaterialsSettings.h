#pragma once
// A visual theme: materials by name and the sky that goes with them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"

struct MaterialNameStruc {
    std::string Name;
    std::shared_ptr<Engine::Material> material;
};

class MaterialsSettings {
public:
    // What the theme is called (for logs and the developer overlay).
    std::string name;
    std::vector<MaterialNameStruc> materials;
    std::shared_ptr<Engine::Material> SkyboxMaterial;

    // The first entry named exactly `name`; null when none is.
    std::shared_ptr<Engine::Material> GetMaterial(std::string_view name) const;
};
