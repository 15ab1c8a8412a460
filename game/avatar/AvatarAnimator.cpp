#include "game/avatar/AvatarAnimator.h"

#include "engine/core/GameObject.h"

const char* ToString(AnimationState state) {
    switch (state) {
        case AnimationState::IDLE: return "IDLE";
        case AnimationState::WALKING: return "WALKING";
        case AnimationState::CELEBRATING: return "CELEBRATING";
        case AnimationState::FALL_SLEEP: return "FALL_SLEEP";
        case AnimationState::SLIP_OFF: return "SLIP_OFF";
        case AnimationState::GAME_OVER: return "GAME_OVER";
    }
    return "?";
}

// Taken as early as possible too: other components of the avatar may set a
// state from their own first frame, before this one's has run.
void AvatarAnimator::Awake() { Find(); }
void AvatarAnimator::Start() { Find(); }

void AvatarAnimator::Find() {
    if (!anim) anim = GetComponent<Engine::Animator>();
}

void AvatarAnimator::SetState(AnimationState state) {
    Find();
    if (anim) anim->SetInteger("State", static_cast<int>(state));
}

void AvatarAnimator::IsSlide(bool Slide) {
    Find();
    if (anim) anim->SetBool("slide", Slide);
}

AnimationState AvatarAnimator::GetState() const {
    return anim ? static_cast<AnimationState>(anim->GetInteger("State")) : AnimationState::IDLE;
}
