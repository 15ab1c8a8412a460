#include "game/fx/PostProcessVolume.h"

#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"

void PostProcessVolume::OnEnable() {
    baseBloomIntensity_ = Engine::RenderSettings::bloomIntensity;
    baseBloomThreshold_ = Engine::RenderSettings::bloomThreshold;
    baseExposure_ = Engine::RenderSettings::exposure;
    Apply();
}

void PostProcessVolume::Update() { Apply(); }

void PostProcessVolume::OnDisable() {
    if (!isGlobal) return;
    Engine::RenderSettings::bloomIntensity = baseBloomIntensity_;
    Engine::RenderSettings::bloomThreshold = baseBloomThreshold_;
    Engine::RenderSettings::exposure = baseExposure_;
}

void PostProcessVolume::Apply() const {
    // Only a global volume covers the whole view; local ones would need the
    // camera inside their box, which no scene uses.
    if (!isGlobal) return;
    const float w = Engine::Clamp01(weight);
    Engine::RenderSettings::bloomIntensity = Engine::Lerp(baseBloomIntensity_, bloomIntensity, w);
    Engine::RenderSettings::bloomThreshold = Engine::Lerp(baseBloomThreshold_, bloomThreshold, w);
    Engine::RenderSettings::exposure = Engine::Lerp(baseExposure_, exposure, w);
}
