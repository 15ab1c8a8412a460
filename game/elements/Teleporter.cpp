/*
 * Sends an avatar that steps on a pad to the position the map generator gives for the pad's
 * colour, by handing its movement a new landing point. The static flag CanTeleporter is shared by
 * all pads: a pad clears it on use, and triggers are ignored while it is clear. SetColor has to
 * come before Start, which paints the pad.
 */
#include "game/elements/Teleporter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Renderer.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"
#include "game/avatar/PlayerMovement.h"
#include "game/elements/AvatarPosition.h"
#include "game/level/MapGenerator.h"

using Ashvale::Avatar::AvatarPosition;

const Teleporter* Teleporter::_resting = nullptr;

void Teleporter::Start() {
    avatarLayer = Engine::Layers::NameToLayer("Avatar");
    _localPosition = transform().position();
    if (auto* sound = Ashgrove::Core::SoundManager::Get()) fxPlayer = sound->FxPlayer();
    for (auto* r : gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true))
        if (r->gameObject().name() == "Pad") {
            Engine::Material& m = r->material();
            m.SetColor(_localColor);
            // The glow takes the pair's colour too, so twins read as one.
            m.SetColor("_EmissionColor", Engine::Color(_localColor.r * 0.6f, _localColor.g * 0.6f,
                                                       _localColor.b * 0.6f, 1.f));
        }
}

void Teleporter::OnTriggerEnter(Engine::Collider& other) {
    if (other.gameObject().layer() != avatarLayer) return;
    if (!AvatarPosition::CanTeleporter) return;
    // Cleared before the avatar is sent on, so the twin's trigger already finds teleporting
    // barred.
    AvatarPosition::CanTeleporter = false;
    _resting = this;
    StartRoutine(AvatarPosition::Teleporter());
    // Without a map generator the landing point is this pad's own position.
    const Engine::Vector3 landing =
        MapGenerator::Get ? MapGenerator::Get->GetPairPosition(_localColor, _localPosition) : _localPosition;
    if (auto* movement = other.gameObject().GetComponent<PlayerMovement>()) movement->UpdateMovementPosition(landing);
    if (fxPlayer) fxPlayer->PlayOneShot(teleportClip);
}

void Teleporter::OnDestroy() {
    // A pad that did not start the latest rest must not cut it short.
    if (_resting != this) return;
    _resting = nullptr;
    AvatarPosition::CanTeleporter = true;
}
