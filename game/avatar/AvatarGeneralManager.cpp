#include "game/avatar/AvatarGeneralManager.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "game/avatar/AvatarAnimator.h"
#include "game/avatar/BodyDestruction.h"
#include "game/avatar/PlayerMovement.h"
#include "game/avatar/WorldLabel.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace Ashgrove::Avatar {

Engine::Ref<AvatarGeneralManager> AvatarGeneralManager::Get;

float AvatarGeneralManager::ScreenHeight() { return 720.f; }

// Published as soon as it exists: the movement may start a step in the same
// frame in which the avatar's components start.
void AvatarGeneralManager::Awake() {
    Get = this;
    Find();
}

void AvatarGeneralManager::Start() {
    Get = this;
    Find();
    if (_stepAdd) _stepAdd->gameObject().SetActive(false);
}

void AvatarGeneralManager::Find() {
    if (!_animator) _animator = GetComponent<AvatarAnimator>();
    if (!_movement) _movement = GetComponent<PlayerMovement>();
    if (!_bodyDestruction) _bodyDestruction = GetComponent<BodyDestruction>();
}

void AvatarGeneralManager::StartMovement(float timeForDisplacement) {
    Find();
    if (!_isReverse && _bodyDestruction) _bodyDestruction->DestroyBodyPart(timeForDisplacement);
    _isReverse = false;
    SetStatus(::AnimationState::WALKING);
}

void AvatarGeneralManager::StepBack() { StartLabel(1); }

void AvatarGeneralManager::CapturePiece(int value) {
    StartLabel(value);
    Find();
    if (_bodyDestruction)
        for (int i = 0; i < value; ++i) _bodyDestruction->ReconstructBodyPart();
}

void AvatarGeneralManager::SetStatus(::AnimationState animationState) {
    AnimationState = animationState;
    Find();
    if (_animator) _animator->SetState(animationState);
}

void AvatarGeneralManager::StopWalking() { SetStatus(::AnimationState::IDLE); }

void AvatarGeneralManager::Dead() {
    SetStatus(::AnimationState::GAME_OVER);
    if (GameManager::Get) GameManager::Get->OpenGameOver();
    if (Ashgrove::Core::LevelManager::Get) Ashgrove::Core::LevelManager::Get->GameOver();
}

void AvatarGeneralManager::SetCurrentGround(MapEntity type) {
    Find();
    if (!_animator) return;
    if (type == MapEntity::iceCube)
        _animator->IsSlide(true);
    else if (type == MapEntity::ground)
        _animator->IsSlide(false);
}

void AvatarGeneralManager::StartLabel(int value) {
    if (_labelRoutine) StopRoutine(_labelRoutine);
    _labelRoutine = StartRoutine(LabelBehavior(value));
}

Engine::Routine AvatarGeneralManager::LabelBehavior(int value) {
    Engine::Ref<WorldLabel> label = _stepAdd;
    if (!label) co_return;
    Engine::TweenManager& tweens = world().tweens();
    Engine::Transform* t = &label->transform();
    tweens.KillTarget(t);
    label->text = "+" + std::to_string(value);
    t->SetLocalPosition(Engine::Vector3(0.f));
    label->gameObject().SetActive(true);
    const float rise = 0.06f * ScreenHeight();
    tweens.To<float>(
        t, [t] { return t->localPosition().y; },
        [t](float y) {
            Engine::Vector3 p = t->localPosition();
            t->SetLocalPosition(Engine::Vector3(p.x, y, p.z));
        },
        rise, 1.f);
    tweens.To<float>(
        t, [label] { return label ? label->color.a : 1.f; },
        [label](float a) {
            if (label) label->color.a = a;
        },
        1.f, 1.f);
    co_await Engine::WaitSeconds(1.5f);
    if (label) label->gameObject().SetActive(false);
}

}  // namespace Ashgrove::Avatar
