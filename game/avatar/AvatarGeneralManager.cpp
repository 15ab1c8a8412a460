/*
 * Ties the avatar's animator, body and label together behind one globally reachable object.
 * Callers announce a step, a captured piece, the ground or the loss, and the call is passed on to
 * the components concerned. These are looked up again before use, so calls work before Start has
 * run, and a missing one is skipped.
 */
#include "game/avatar/AvatarGeneralManager.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/avatar/AvatarAnimator.h"
#include "game/avatar/BodyDestruction.h"
#include "game/avatar/PlayerMovement.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace Ashgrove::Avatar {

Engine::Ref<AvatarGeneralManager> AvatarGeneralManager::Get;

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
    // The reverse flag covers one step: IsReverseCommand has to come before this call, which then
    // spares the body part and clears the flag.
    if (!_isReverse && _bodyDestruction) _bodyDestruction->DestroyBodyPart(timeForDisplacement);
    _isReverse = false;
    SetStatus(::AnimationState::WALKING);
}

void AvatarGeneralManager::StepBack() { StartLabel(1); }

void AvatarGeneralManager::CapturePiece(int value) {
    StartLabel(value);
    Find();
    // One part is rebuilt per unit, so a value of 3 makes three calls; 0 makes none, though the
    // label is still shown.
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
    // Any other ground type leaves the sliding state as it was.
    if (type == MapEntity::iceCube)
        _animator->IsSlide(true);
    else if (type == MapEntity::ground)
        _animator->IsSlide(false);
}

void AvatarGeneralManager::StartLabel(int value) {
    // The old routine must go first, or its pending hide would switch off the new label too early.
    if (_labelRoutine) StopRoutine(_labelRoutine);
    _labelRoutine = StartRoutine(LabelBehavior(value));
}

Engine::Routine AvatarGeneralManager::LabelBehavior(int value) {
    Engine::Ref<Engine::Text> label = _stepAdd;
    if (!label) co_return;
    Engine::TweenManager& tweens = world().tweens();
    Engine::Ref<Engine::RectTransform> rect = label->GetComponent<Engine::RectTransform>();
    const void* target = &label->transform();
    // Tweens left from an earlier label would keep moving this one, so they are ended before the
    // position is reset.
    tweens.KillTarget(target);
    label->SetText("+" + std::to_string(value));
    label->transform().SetLocalPosition(Engine::Vector3(0.f));
    if (rect) rect->anchoredPosition = Engine::Vector2(0.f);
    label->gameObject().SetActive(true);
    // 6 percent of the screen height, which is 64.8 for a height of 1080.
    const float rise = 0.06f * Engine::UiScreen::Height();
    // The callbacks capture references and test them on each call, since the label may be
    // destroyed while the tween runs.
    tweens.To<float>(
        target, [rect] { return rect ? rect->anchoredPosition.y : 0.f; },
        [rect](float y) {
            if (rect) rect->anchoredPosition.y = y;
        },
        rise, 1.f);
    tweens.To<float>(
        target, [label] { return label ? label->color.a : 1.f; },
        [label](float a) {
            if (label) label->color.a = a;
        },
        1.f, 1.f);
    co_await Engine::WaitSeconds(1.5f);
    if (label) label->gameObject().SetActive(false);
}

}  // namespace Ashgrove::Avatar
