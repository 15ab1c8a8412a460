/*
 * Copies the object's world position into a static on Start and each Update, so readers need no
 * reference to the avatar; Teleporter lifts the shared lockout after its wait.
 */
#include "game/elements/AvatarPosition.h"

#include "engine/core/GameObject.h"

namespace Ashvale::Avatar {

Engine::Vector3 AvatarPosition::AVATAR_POSITION{0.f};
bool AvatarPosition::CanTeleporter = true;

Engine::Routine AvatarPosition::Teleporter() {
    co_await Engine::WaitSeconds(0.5f);
    CanTeleporter = true;
}

void AvatarPosition::Start() {
    localTransf = &transform();
    AVATAR_POSITION = localTransf->position();
}

void AvatarPosition::Update() {
    if (localTransf) AVATAR_POSITION = localTransf->position();
}

}  // namespace Ashvale::Avatar
