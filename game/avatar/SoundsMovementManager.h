#pragma once
// The step sounds: one per ordinary step, another for undo steps, and a loop
// while few body parts remain.
#include "engine/core/Component.h"

class SoundsMovementManager : public Engine::Component {
public:
    static Engine::Ref<SoundsMovementManager> Get;

    // The loop has been started and not stopped through StartStopLowSteps(false).
    bool lowSteps = false;

    void MovementStarted(bool isReverse);
    void StartStopLowSteps(bool Start);
    void StopSound();

    void Awake() override;
};
