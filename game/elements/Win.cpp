/*
 * Stages the celebration of a won level. Play raises the win camera, moves this object to the
 * avatar's shared position plus an offset, starts the particles, silences the steps, plays three
 * clips over two audio players and sets the avatar celebrating; a routine returns it to idle after
 * one second. Start fetches the players, the effects one from the sound manager and the song one
 * from this object, so it has to run before Play for the sounds to be heard.
 */
#include "game/elements/Win.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/VirtualCamera.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"
#include "game/avatar/AvatarAnimator.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/avatar/SoundsMovementManager.h"
#include "game/elements/AvatarPosition.h"

namespace Ashvale::Levels {

namespace {
// Looked up afresh on each call, because the change to idle comes a second later and the manager
// may have gone by then; both callers test for null.
AvatarAnimator* CoordinatorAnimator() {
    auto* coordinator = Ashgrove::Avatar::AvatarGeneralManager::Get.get();
    return coordinator ? coordinator->GetComponent<AvatarAnimator>() : nullptr;
}
}  // namespace

void Win::Start() {
    if (auto* sound = Ashgrove::Core::SoundManager::Get()) _FxAudioSource = sound->FxPlayer();
    _SongAudioSource = GetComponent<Ashgrove::Core::AudioSourcePlayer>();
    if (_FxAudioSource) _FxAudioSource->Clip = _winFx;
    if (_SongAudioSource) _SongAudioSource->Clip = _winSong;
}

void Win::Play() {
    if (_CMvirtualCam) _CMvirtualCam->SetPriority(100);
    transform().SetPosition(Ashvale::Avatar::AvatarPosition::AVATAR_POSITION + _particlesOffset);
    if (_particleSystem) {
        _particleSystem->gameObject().SetActive(true);
        _particleSystem->emission.enabled = true;
    }
    if (auto* steps = SoundsMovementManager::Get.get()) steps->StopSound();
    if (_FxAudioSource) _FxAudioSource->PlayOneShot(_winFx);
    if (_SongAudioSource) _SongAudioSource->PlayOneShot(_winSong);
    if (_FxAudioSource) _FxAudioSource->PlayOneShot(_winFx2);
    if (auto* animator = CoordinatorAnimator()) animator->SetState(AnimationState::CELEBRATING);
    StartRoutine(IdleLater());
}

Engine::Routine Win::IdleLater() {
    co_await Engine::WaitSeconds(1.f);
    ChangeToIdleAnimation();
}

void Win::ChangeToIdleAnimation() {
    if (auto* animator = CoordinatorAnimator()) animator->SetState(AnimationState::IDLE);
}

}  // namespace Ashvale::Levels
