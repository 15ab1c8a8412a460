#pragma once
// The step sounds: one per ordinary step, another for undo steps, and a loop
// while few body parts remain, all on the sound manager's shared effects
// player.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Ashgrove::Core {
class AudioSourcePlayer;
}

class SoundsMovementManager : public Engine::Component {
public:
    static Engine::Ref<SoundsMovementManager> Get;

    // Editor-set.
    Engine::AudioClipPtr movementClip;
    Engine::AudioClipPtr lowPartsMovementClip;
    Engine::AudioClipPtr reverseMovementClip;
    Engine::Ref<Ashgrove::Core::AudioSourcePlayer> fxPlayer;
    // The loop has been started and not stopped through StartStopLowSteps(false).
    bool lowSteps = false;

    void MovementStarted(bool isReverse);
    void StartStopLowSteps(bool Start);
    void StopSound();

    void Awake() override;
    void Start() override;

private:
    void FindPlayer();
};
