#pragma once
// The end flag. The avatar touching it wins the level at once; the finish
// sequence waits until the step onto the flag has landed.
#include "engine/core/Component.h"

class PlayerMovement;

class EndPrefab : public Engine::Component {
public:
    Engine::Ref<PlayerMovement> playerMovement;

    void CharacterMovementCompleted();

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnDestroy() override;

private:
    int _handle = 0;
};
