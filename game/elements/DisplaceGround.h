#pragma once
// A ground tile that waits lowered and tumbled below its place and flies up,
// straightening out, as the avatar comes near; it also tells the avatar it
// has stepped on plain ground.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PlayerMovement;

namespace Ashvale::Levels {

class DisplaceGround : public Engine::Component {
public:
    Engine::Ref<PlayerMovement> playerMovement;
    float GROUND_REGULAR_POS = 0.f;
    float GROUND_DISPLACED_POS = -4.f;
    static inline const float EFFECT_STARTS_AT = 5.f;
    static inline const float EFFECT_COMPLETED_AT = 2.5f;
    int layerMask = -1;
    // Editor-set: how far below its place the tile waits.
    float displacement = -4.f;
    Engine::Transform* localTransf = nullptr;
    Engine::Quaternion initQuaternion{1.f, 0.f, 0.f, 0.f};
    Engine::Quaternion finalRotation{1.f, 0.f, 0.f, 0.f};
    float distance = 0.f;
    float lerpValue = 0.f;
    Engine::Vector3 tempV3{0.f};
    Engine::Vector2 tempv2a{0.f};
    Engine::Vector2 tempv2b{0.f};
    bool onRange = false;

    // The avatar has entered the tile.
    virtual void OnPlayerTrigger();

    static Engine::Quaternion GetRandomRotation();
    static Engine::Quaternion GetRandomInitialRotation();
    static Engine::Vector3 GetRandomDirection();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

protected:
    // The fly-in of one frame, toward the avatar's tracked position.
    void FollowAvatar();
};

}  // namespace Ashvale::Levels
