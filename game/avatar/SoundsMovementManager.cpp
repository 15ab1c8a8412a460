#include "game/avatar/SoundsMovementManager.h"

#include "game/avatar/BodyDestruction.h"

Engine::Ref<SoundsMovementManager> SoundsMovementManager::Get;

void SoundsMovementManager::Awake() { Get = this; }

void SoundsMovementManager::MovementStarted(bool isReverse) {
    (void)isReverse;
    auto* body = Ashgrove::Avatar::BodyDestruction::Instance.get();
    if (body) StartStopLowSteps(body->RemainingParts() < 4);
}

void SoundsMovementManager::StartStopLowSteps(bool Start) {
    if (Start) {
        if (!lowSteps) lowSteps = true;
        return;
    }
    lowSteps = false;
    StopSound();
}

void SoundsMovementManager::StopSound() {}
