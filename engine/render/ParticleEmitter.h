#pragma once
// Particle emitters: simulated by the engine every frame, drawn by the
// platform as soft additive billboards. Melt drips, restore sparks and the
// win burst are all one of these with different settings.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class ParticleEmitter : public Component {
public:
    struct Emission {
        bool enabled = true;        // the switch effects turn on and off
        float rateOverTime = 20.f;  // particles per second while enabled
    } emission;

    float lifetime = 1.f;       // seconds
    float lifetimeSpread = 0.25f;  // each particle lives lifetime * (1 +- spread)
    float speed = 1.f;          // units per second at birth
    float speedSpread = 0.3f;
    Vector3 direction{0.f, 1.f, 0.f};  // in the emitter's local space
    float coneAngle = 25.f;     // degrees around `direction`
    float shapeRadius = 0.1f;   // births are spread over a sphere this big
    Vector3 gravity{0.f, 0.f, 0.f};  // world units per second squared
    float drag = 0.f;           // fraction of speed lost per second
    float startSize = 0.15f;    // billboard width in world units
    float endSize = 0.05f;
    Color startColor{1.f, 0.8f, 0.4f, 1.f};  // colour over life: start to end
    Color endColor{1.f, 0.4f, 0.1f, 0.f};
    size_t maxParticles = 400;
    bool useUnscaledTime = false;

    struct Particle {
        Vector3 position{0.f};  // world space
        Vector3 velocity{0.f};
        float age = 0.f;
        float lifetime = 1.f;
    };

    // Births `count` particles now, whether or not emission is enabled.
    void Emit(int count);
    void Clear();
    // Ages, moves and births particles by `dt` seconds.
    void Simulate(float dt);

    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle at its age.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<ParticleEmitter*>& Enabled();

private:
    float Random01();
    void Birth();

    std::vector<Particle> particles_;
    float carry_ = 0.f;  // fractional particles owed by the rate
    uint32_t rng_ = 0;
};

// Asks the renderer for a soft dark disc on the ground below the object.
class BlobShadow : public Component {
public:
    float radius = 0.35f;       // on the ground, when the object stands on it
    float opacity = 0.45f;
    float groundHeight = 0.f;   // world height of the surface it falls on
    float fadeHeight = 2.5f;    // above the ground by this much, it is gone

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<BlobShadow*>& Enabled();
};

}  // namespace Engine
