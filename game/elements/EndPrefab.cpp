/*
 * Touching the flag counts the win first and leaves the finish for later: the trigger calls Win,
 * then listens for the avatar's MovementCompleted, and that callback drops the listener and starts
 * PlayFinishLevel.
 */
#include "game/elements/EndPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/avatar/PlayerMovement.h"
#include "game/flow/LevelManager.h"

void EndPrefab::OnTriggerEnter(Engine::Collider& other) {
    if (other.gameObject().layer() != Engine::Layers::NameToLayer("Avatar")) return;
    auto* movement = other.gameObject().GetComponent<PlayerMovement>();
    if (!movement) return;
    playerMovement = movement;
    if (auto* level = Ashgrove::Core::LevelManager::Get.get()) level->Win();
    // Captured as a Ref and tested in the callback, so a step that lands after the flag has gone
    // does nothing.
    Engine::Ref<EndPrefab> self(this);
    _handle = movement->MovementCompleted.AddListener([self] {
        if (self) self->CharacterMovementCompleted();
    });
}

void EndPrefab::CharacterMovementCompleted() {
    if (playerMovement) playerMovement->MovementCompleted.RemoveListener(_handle);
    _handle = 0;
    if (auto* level = Ashgrove::Core::LevelManager::Get.get()) level->PlayFinishLevel();
}

void EndPrefab::OnDestroy() {
    if (playerMovement && _handle) playerMovement->MovementCompleted.RemoveListener(_handle);
}
