#include "game/fx/MaterialAsignable.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameManager.h"
#include "game/fx/MaterialsSettings.h"

void MaterialAsignable::Start() {
    auto* renderer = gameObject().GetComponent<Engine::MeshRenderer>();
    if (!renderer) return;
    // Without a current theme the renderer keeps the look its template gave it.
    const MaterialsSettings* theme = GameManager::Get ? GameManager::Get->materialsSettings.get() : nullptr;
    if (!theme) return;
    if (auto material = theme->GetMaterial(materialName))
        renderer->SetSharedMaterial(std::move(material));
    else
        renderer->sharedMaterials.clear();  // a name the theme lacks leaves it with none
}
