#pragma once
// Publishes the avatar's position every frame for the ground, the end and
// game-over sequences and the game manager, and holds the teleport lockout
// shared by the whole run.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Ashvale::Avatar {

class AvatarPosition : public Engine::Component {
public:
    static Engine::Vector3 AVATAR_POSITION;
    static bool CanTeleporter;
    Engine::Transform* localTransf = nullptr;

    // Run on the pad that teleported: teleporting is allowed again 0.5 s later.
    static Engine::Routine Teleporter();
    static void Restart() { CanTeleporter = true; }

    void Start() override;
    void Update() override;
};

}  // namespace Ashvale::Avatar
