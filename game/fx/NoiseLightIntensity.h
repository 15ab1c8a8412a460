#pragma once
// A flickering light: its intensity wanders smoothly between its base value
// and `multiplier` above it, like a candle flame.
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

class NoiseLightIntensity : public Engine::Component {
public:
    // The light of the same object; taken before the first frame.
    Engine::Ref<Engine::Light> light;
    // The light's intensity as found before the first frame.
    float intensity = 0.f;
    float multiplier = 1.f;

    void Start() override;
    void Update() override;
};
