/*
 * Copies the look stored on the theme's sky material into the scene, once, when the component
 * starts. The theme comes from the game manager, so it has to be chosen before this runs; a later
 * change of theme is not picked up here.
 */
#include "game/fx/ThemeLighting.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameManager.h"
#include "game/fx/MaterialsSettings.h"
#include "game/fx/PostProcessVolume.h"

void ThemeLighting::Start() {
    const MaterialsSettings* theme = GameManager::Get ? GameManager::Get->materialsSettings.get() : nullptr;
    const Engine::Material* sky = theme ? theme->SkyboxMaterial.get() : nullptr;
    if (!sky) return;
    // Each property is asked for first, so a material that lacks one leaves the scene's own value
    // standing.
    if (sky->HasColor("_AmbientSkyColor")) Engine::RenderSettings::ambientSkyColor = sky->GetColor("_AmbientSkyColor");
    if (sky->HasColor("_AmbientGroundColor"))
        Engine::RenderSettings::ambientGroundColor = sky->GetColor("_AmbientGroundColor");
    if (auto* light = gameObject().GetComponent<Engine::Light>()) {
        if (sky->HasColor("_SunColor")) light->color = sky->GetColor("_SunColor");
        if (sky->HasFloat("_SunIntensity")) light->intensity = sky->GetFloat("_SunIntensity");
    }
    if (auto* volume = world().FindObjectOfType<PostProcessVolume>()) {
        if (sky->HasFloat("_BloomIntensity")) volume->bloomIntensity = sky->GetFloat("_BloomIntensity");
        if (sky->HasFloat("_Exposure")) volume->exposure = sky->GetFloat("_Exposure");
        // Comes after both fields are written, so that the volume applies the new pair together.
        volume->Apply();
    }
}
