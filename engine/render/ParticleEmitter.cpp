/*
 * Simulates particles on the CPU and keeps the lists of enabled emitters and blob shadows. Update
 * picks scaled or unscaled time and hands it to Simulate, which ages and moves the living, drops
 * the expired, then births new ones through Emit and Birth. Newborns therefore start at age zero
 * and first move on the next step. Disabling an emitter takes it off the list and empties it.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/EnabledList.h"
#include "engine/core/World.h"

namespace Engine {
namespace {
EnabledList<ParticleEmitter>& Emitters() {
    static EnabledList<ParticleEmitter> list;
    return list;
}
EnabledList<BlobShadow>& Shadows() {
    static EnabledList<BlobShadow> list;
    return list;
}
uint32_t g_seeds = 0x9e3779b9u;
constexpr float kPi = glm::pi<float>();
}  // namespace

// Each emitter draws from its own generator so effects never shift the
// game's shared random sequence.
float ParticleEmitter::Random01() {
    // Zero marks an unseeded generator. The low bit is forced on because the xorshift steps below
    // would stay at zero for good; from any other state they never reach it, so seeding happens
    // once.
    if (rng_ == 0) rng_ = (g_seeds += 0x6d2b79f5u) | 1u;
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return float(rng_ >> 8) / float(1u << 24);
}

void ParticleEmitter::Birth() {
    // A birth at the cap is dropped, not postponed.
    if (particles_.size() >= maxParticles) return;
    const Transform& t = transform();
    Particle p;
    // A point in the shape's sphere.
    Vector3 offset(Random01() * 2.f - 1.f, Random01() * 2.f - 1.f, Random01() * 2.f - 1.f);
    // Points in the cube's corners are pulled onto the sphere's surface.
    if (glm::dot(offset, offset) > 1.f) offset = glm::normalize(offset);
    p.position = t.position() + offset * shapeRadius;
    // A direction within the cone around `direction`.
    Vector3 axis = glm::dot(direction, direction) > 0.f ? glm::normalize(t.rotation() * direction) : Vector3(0, 1, 0);
    // A nearly vertical axis is crossed with X instead, since its cross product with Y would
    // shrink towards zero and not normalize.
    Vector3 side = std::abs(axis.y) < 0.99f ? glm::normalize(glm::cross(axis, Vector3(0, 1, 0)))
                                            : glm::normalize(glm::cross(axis, Vector3(1, 0, 0)));
    Vector3 up = glm::cross(side, axis);
    float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.f, 180.f)));
    // Drawing the cosine evenly spreads directions evenly over the cone's cap. At 60 degrees
    // cosMax is 0.5, so a draw of 0.5 gives 0.75, about 41 degrees off the axis.
    float cosT = 1.f - Random01() * (1.f - cosMax);
    float sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
    float phi = Random01() * 2.f * kPi;
    Vector3 dir = axis * cosT + (side * std::cos(phi) + up * std::sin(phi)) * sinT;
    p.velocity = dir * (speed * (1.f + (Random01() * 2.f - 1.f) * speedSpread));
    // The floor keeps the age / lifetime division in ColorOf and SizeOf away from zero.
    p.lifetime = std::max(0.01f, lifetime * (1.f + (Random01() * 2.f - 1.f) * lifetimeSpread));
    particles_.push_back(p);
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) Birth();
}

void ParticleEmitter::Clear() {
    particles_.clear();
    carry_ = 0.f;
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0.f) return;
    // Clamped so that a long step stops a particle instead of reversing it: drag 2 keeps 0.8 of
    // the speed over 0.1 s and nothing over 1 s.
    const float keep = std::max(0.f, 1.f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity * keep + gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the expired first makes room under maxParticles for this step's births.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emission.enabled && emission.rateOverTime > 0.f) {
        // Fractions carry over between steps: at 20 per second and 0.016 s each step adds 0.32, so
        // the fourth reaches 1.28, births one and keeps 0.28.
        carry_ += emission.rateOverTime * dt;
        int n = static_cast<int>(carry_);
        carry_ -= float(n);
        Emit(n);
    } else {
        carry_ = 0.f;
    }
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
    return glm::mix(startColor, endColor, Clamp01(p.age / p.lifetime));
}

float ParticleEmitter::SizeOf(const Particle& p) const { return Lerp(startSize, endSize, Clamp01(p.age / p.lifetime)); }

void ParticleEmitter::Update() {
    const TimeState& t = world().time();
    Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleEmitter::OnEnable() { Emitters().Add(this); }
void ParticleEmitter::OnDisable() {
    Emitters().Remove(this);
    // Switched-off objects show nothing when they come back.
    Clear();
}
const std::vector<ParticleEmitter*>& ParticleEmitter::Enabled() { return Emitters().Items(); }

void BlobShadow::OnEnable() { Shadows().Add(this); }
void BlobShadow::OnDisable() { Shadows().Remove(this); }
const std::vector<BlobShadow*>& BlobShadow::Enabled() { return Shadows().Items(); }

}  // namespace Engine
