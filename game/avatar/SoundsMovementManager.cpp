/*
 * Each step plays one clip and switches the low-parts loop on or off by the number of body parts
 * left. lowSteps remembers the loop's state between steps.
 */
#include "game/avatar/SoundsMovementManager.h"

#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"
#include "game/avatar/BodyDestruction.h"

Engine::Ref<SoundsMovementManager> SoundsMovementManager::Get;

void SoundsMovementManager::Awake() { Get = this; }

void SoundsMovementManager::FindPlayer() {
    // Tried again before each use until a player is found; one set in the editor is kept.
    if (!fxPlayer)
        if (auto* sound = Ashgrove::Core::SoundManager::Get()) fxPlayer = sound->FxPlayer();
}

void SoundsMovementManager::Start() {
    FindPlayer();
    // The effects player outlives scenes: a loop left by the previous level
    // ends when this one starts.
    if (fxPlayer) fxPlayer->Stop(lowPartsMovementClip);
}

void SoundsMovementManager::MovementStarted(bool isReverse) {
    auto* body = Ashgrove::Avatar::BodyDestruction::Instance.get();
    if (body) StartStopLowSteps(body->RemainingParts() < 4);
    FindPlayer();
    if (!fxPlayer) return;
    fxPlayer->PlayOneShot(isReverse ? reverseMovementClip : movementClip);
}

void SoundsMovementManager::StartStopLowSteps(bool Start) {
    if (Start) {
        // Keeps a loop already running from being started again on every low step.
        if (lowSteps) return;
        lowSteps = true;
        FindPlayer();
        if (fxPlayer) fxPlayer->Play(lowPartsMovementClip, true, 0.f, 0.f);
        return;
    }
    lowSteps = false;
    StopSound();
}

// Leaves lowSteps as it is, so a loop silenced here starts again only after
// StartStopLowSteps(false) and then true.
void SoundsMovementManager::StopSound() {
    FindPlayer();
    if (fxPlayer) fxPlayer->Stop(lowPartsMovementClip);
}
