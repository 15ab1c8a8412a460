#pragma once
// For a scene shown only in passing: after a pause it moves on to the game
// manager's pending scene.
#include "engine/core/Component.h"

class LoadNextScene : public Engine::Component {
public:
    // Editor-set: seconds of game time (standing still while the game is
    // frozen) before moving on.
    float timeWait = 2.f;

    Engine::Routine ChargeNextScene();

    void Start() override;
};
