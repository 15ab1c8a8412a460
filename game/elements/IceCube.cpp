/*
 * Marks ice as the current ground, then moves the end point of the avatar's step one tile further
 * in its last direction.
 */
#include "game/elements/IceCube.h"

#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/avatar/PlayerMovement.h"

namespace Ashvale::MeChanics {

void IceCube::Start() {
    if (auto* sound = Ashgrove::Core::SoundManager::Get()) fxPlayer = sound->FxPlayer();
}

void IceCube::OnPlayerTrigger() {
    if (auto* coordinator = Ashgrove::Avatar::AvatarGeneralManager::Get.get())
        coordinator->SetCurrentGround(MapEntity::iceCube);
    if (!playerMovement) return;
    const MovementDirection dir = playerMovement->GetLastMovementDirection();
    const Engine::Vector3 next = PlayerMovement::GetFuturePosBasedOnDirection(playerMovement->GetFinalPosition(), dir);
    // With the next tile blocked, the step keeps its end point on the ice and no slide sound
    // plays.
    if (!playerMovement->IsValidMovement(next)) return;
    playerMovement->SetNewFinalPosition(next);
    if (fxPlayer) fxPlayer->PlayOneShot(iceClip);
}

}  // namespace Ashvale::MeChanics
