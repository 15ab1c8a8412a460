/*
 * Remembers the light's starting intensity and adds smooth noise to that base each frame, so the
 * changes never pile up.
 */
#include "game/fx/NoiseLightIntensity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

void NoiseLightIntensity::Start() {
    light = gameObject().GetComponent<Engine::Light>();
    if (light) intensity = light->intensity;
}

void NoiseLightIntensity::Update() {
    if (!light) return;
    const float t = static_cast<float>(Engine::Time::time());
    light->intensity = intensity + multiplier * Engine::PerlinNoise(t, t);
}
