#pragma once
// The wax child's body: an ordered set of parts that melt one per step and
// come back most recently melted first. Keeps the count, plays the melt and
// restore effects, tells the HUD and detects the loss when a step ends.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/ParticleEmitter.h"

class PlayerMovement;

namespace Ashgrove::Avatar {

class BodyDestruction : public Engine::Component {
public:
    static Engine::Ref<BodyDestruction> Instance;

    // Editor-set.
    Engine::Ref<Engine::ParticleEmitter> particleS;
    Engine::Ref<Engine::ParticleEmitter> constructParticleS;
    // Melting order: index 0 melts first.
    std::vector<Engine::Ref<Engine::MeshRenderer>> bodyParts;
    Engine::Ref<PlayerMovement> playerMovement;

    int partsDestroyed = 0;
    Engine::Ref<Engine::ParticleEmitter> emission;
    Engine::Ref<Engine::ParticleEmitter> constructEmission;

    int RemainingParts() const { return static_cast<int>(bodyParts.size()) - partsDestroyed; }
    int TotalParts() const { return static_cast<int>(bodyParts.size()); }

    void DestroyBodyPart(float time);
    void DestroyBodyPart() { DestroyBodyPart(1.f); }
    void ReconstructBodyPart();
    void ReconstructAllBody();
    // The restore-all routine, also started by the level's finish.
    Engine::Routine ReconstructAllBodyCoroutine();
    void ResetBody();
    void CheckIfGameOver();
    void SetAlpha(Engine::MeshRenderer& renderer, float alpha, float time);
    Engine::Routine EmmitParticles(Engine::Ref<Engine::GameObject> particleSystem);
    Engine::Routine DisableBodyPartMaterial(std::shared_ptr<Engine::Material> material, Engine::Color color, float time);

    void Awake() override;
    void Start() override;

private:
    void SendCount();
};

}  // namespace Ashgrove::Avatar
