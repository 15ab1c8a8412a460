#pragma once
// The thin layer over the avatar's animator that knows its two parameters,
// "State" and "slide".
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "game/avatar/AnimationState.h"

class AvatarAnimator : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> anim;

    void SetState(AnimationState state);
    void IsSlide(bool Slide);
    AnimationState GetState() const;

    void Awake() override;
    void Start() override;

private:
    void Find();
};
