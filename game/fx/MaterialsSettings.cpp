/*
 * Searches the theme's list in order, so with duplicate names the earlier entry wins.
 */
#include "game/fx/MaterialsSettings.h"

std::shared_ptr<Engine::Material> MaterialsSettings::GetMaterial(std::string_view materialName) const {
    for (const MaterialNameStruc& entry : materials)
        if (entry.Name == materialName) return entry.material;
    return nullptr;
}
