#pragma once
// The scene's post-processing as a scene object carries it: while enabled it
// drives the renderer's bloom and exposure, blended by `weight` from what was
// in force before it, and it hands those back when it goes.
#include "engine/core/Component.h"

class PostProcessVolume : public Engine::Component {
public:
    bool isGlobal = true;
    float weight = 1.f;  // held within 0..1
    float bloomIntensity = 0.55f;
    float bloomThreshold = 1.f;
    float exposure = 1.f;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Writes the blended values to the renderer's settings now.
    void Apply() const;

private:
    float baseBloomIntensity_ = 0.55f;
    float baseBloomThreshold_ = 1.f;
    float baseExposure_ = 1.f;
};
