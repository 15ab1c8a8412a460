/*
 * Melts the wax body one part at a time and brings parts back in the opposite order. One counter,
 * partsDestroyed, is both the number melted and the index of the next part to melt, so melting
 * uses it before raising it and restoring lowers it before using it. SetAlpha then hands the
 * part's materials to a glow-and-fade routine or to a tween back to opaque, while particle bursts
 * run as routines of their own. The loss is tested later, when the player's movement reports a
 * completed step.
 */
#include "game/avatar/BodyDestruction.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/avatar/PlayerMovement.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerOptions.h"
#include "game/ui/CanvasData.h"

namespace Ashgrove::Avatar {

using Engine::Color;

Engine::Ref<BodyDestruction> BodyDestruction::Instance;

namespace {
// Eases in and out with flat ends: 0.25 gives 0.0625 * 2.5 = 0.156 and 0.5 gives 0.5. The clamp
// holds late frames at 1.
float SmoothStep01(float u) {
    u = Engine::Clamp01(u);
    return u * u * (3.f - 2.f * u);
}

void SetEmitting(Engine::GameObject& root, bool on) {
    for (Engine::ParticleEmitter* e : root.GetComponentsInChildren<Engine::ParticleEmitter>(true)) e->emission.enabled = on;
}
}  // namespace

void BodyDestruction::Awake() { Instance = this; }

void BodyDestruction::Start() {
    emission = particleS;
    constructEmission = constructParticleS;
    if (emission) emission->emission.enabled = false;
    if (constructEmission) constructEmission->emission.enabled = false;
    SendCount();
    if (playerMovement)
        playerMovement->MovementCompleted.AddListener(this, [self = Engine::Ref<BodyDestruction>(this)] {
            if (self) self->CheckIfGameOver();
        });
}

void BodyDestruction::SendCount() {
    if (Ashgrove::Core::CanvasData::Get) Ashgrove::Core::CanvasData::Get->SetNumberOfPieces(RemainingParts());
}

void BodyDestruction::DestroyBodyPart(float time) {
    if (partsDestroyed >= TotalParts()) {
        // Also guards a body with no parts at all, which has nothing to melt.
        Engine::Log::Warning("Trying to destroy more body parts than exists");
        return;
    }
    // With five parts and two melted, index 2 melts now, the count becomes 3 and the HUD is told
    // 2. An empty slot shows no melt but still counts.
    Engine::MeshRenderer* part = bodyParts[static_cast<size_t>(partsDestroyed)].get();
    if (part) {
        SetAlpha(*part, 0.2f, time);
        Engine::Log::Info("Destroying: " + part->gameObject().name());
    }
    if (particleS) StartRoutine(EmmitParticles(Engine::Ref<Engine::GameObject>(&particleS->gameObject())));
    ++partsDestroyed;
    SendCount();
}

void BodyDestruction::ReconstructBodyPart() {
    // Lowering first turns the count into the index of the part melted last: 3 becomes 2 and
    // bodyParts[2] returns. At 0 it drops to -1, which the guard puts back before anything is
    // indexed.
    --partsDestroyed;
    if (partsDestroyed < 0) {
        partsDestroyed = 0;
        Engine::Log::Warning("All body is visible already");
        return;
    }
    if (Engine::MeshRenderer* part = bodyParts[static_cast<size_t>(partsDestroyed)].get()) SetAlpha(*part, 1.f, 0.5f);
    SendCount();
    if (constructParticleS)
        StartRoutine(EmmitParticles(Engine::Ref<Engine::GameObject>(&constructParticleS->gameObject())));
}

void BodyDestruction::ReconstructAllBody() { StartRoutine(ReconstructAllBodyCoroutine()); }

Engine::Routine BodyDestruction::ReconstructAllBodyCoroutine() {
    while (partsDestroyed > 0) {
        ReconstructBodyPart();
        co_await Engine::WaitSeconds(0.1f);
    }
    co_await Engine::WaitNextFrame();
}

void BodyDestruction::ResetBody() {
    for (auto& part : bodyParts)
        if (part) SetAlpha(*part, 1.f, 0.5f);
    SendCount();
}

void BodyDestruction::CheckIfGameOver() {
    bool won = Ashgrove::Core::LevelManager::Get && Ashgrove::Core::LevelManager::Get->AlreadyWin();
    // Melting the last part is no loss once the level has been won.
    if (partsDestroyed == TotalParts() && !won)
        if (AvatarGeneralManager::Get) AvatarGeneralManager::Get->Dead();
}

void BodyDestruction::SetAlpha(Engine::MeshRenderer& renderer, float alpha, float time) {
    // Each part melts on its own materials, never on a look shared with others.
    if (!renderer.sharedMaterials.empty()) renderer.material();
    Engine::TweenManager& tweens = world().tweens();
    for (const std::shared_ptr<Engine::Material>& m : renderer.sharedMaterials) {
        if (!m) continue;
        Color c = m->GetColor("_Color");
        if (alpha != 1.f) {
            StartRoutine(DisableBodyPartMaterial(m, Color(c.r, c.g, c.b, alpha), time));
        } else {
            // Stops a fade still running on this material, which would pull the alpha down while
            // the new tween raises it.
            tweens.KillTarget(m.get());
            std::weak_ptr<Engine::Material> weak = m;
            tweens.To<Color>(
                m.get(), [weak] { auto s = weak.lock(); return s ? s->GetColor("_Color") : Color(1.f); },
                [weak](Color v) {
                    if (auto s = weak.lock()) s->SetColor("_Color", v);
                },
                Color(c.r, c.g, c.b, 1.f), 1.f);
        }
    }
}

// Runs in three stages: glow up for a quarter of the time, hold for a fixed 0.25 s, then fade for
// half of the time. A time of 1 takes 0.25 + 0.25 + 0.5 = 1 second, a time of 2 takes 0.5 + 0.25 +
// 1 = 1.75.
Engine::Routine BodyDestruction::DisableBodyPartMaterial(std::shared_ptr<Engine::Material> material, Color color,
                                                         float time) {
    const float T = time;
    const Color E = material->GetColor("_EmissionColor");
    // Glow up toward a thousand times the resting glow.
    double t0 = Engine::Time::time();
    const float glow = T * 0.25f;
    while (true) {
        float elapsed = static_cast<float>(Engine::Time::time() - t0);
        // A time of zero would divide by zero here, so it jumps straight to full glow.
        float s = glow > 0.f ? SmoothStep01(elapsed / glow) : 1.f;
        material->SetColor("_EmissionColor", E + (1000.f * E - E) * s);
        // Leaving only after the colour is set makes the last write the exact end value, even when
        // a step overshoots.
        if (elapsed >= glow) break;
        co_await Engine::WaitFixedStep();
    }
    co_await Engine::WaitSeconds(0.25f);
    // Fade to see-through while the glow falls back from a hundredfold.
    const float fade = T * 0.5f;
    std::weak_ptr<Engine::Material> weak = material;
    world().tweens().To<Color>(
        material.get(), [weak] { auto s = weak.lock(); return s ? s->GetColor("_Color") : Color(1.f); },
        [weak](Color v) {
            if (auto s = weak.lock()) s->SetColor("_Color", v);
        },
        color, fade);
    double t1 = Engine::Time::time();
    while (true) {
        float elapsed = static_cast<float>(Engine::Time::time() - t1);
        float u = fade > 0.f ? Engine::Clamp01(elapsed / fade) : 1.f;
        material->SetColor("_EmissionColor", E + (100.f * E - E) * (1.f - u));
        if (elapsed >= fade) break;
        co_await Engine::WaitFixedStep();
    }
}

Engine::Routine BodyDestruction::EmmitParticles(Engine::Ref<Engine::GameObject> particleSystem) {
    if (!particleSystem) co_return;
    particleSystem->SetActive(true);
    SetEmitting(*particleSystem, true);
    // Reduced motion keeps the melt's burst of drops short.
    co_await Engine::WaitSeconds(Ashgrove::Core::PlayerOptions::ReducedMotion() ? 0.1f : 0.3f);
    // The object may have been destroyed during the wait, so the reference is tested again.
    if (particleSystem) SetEmitting(*particleSystem, false);
}

}  // namespace Ashgrove::Avatar
