#pragma once
// The avatar's coordinator: at each step start it melts a part unless the
// step undoes a move, sets the animation state, shows the "+n" label when
// parts come back, passes wax pieces on to the body, turns sliding on and off
// by the ground under the avatar, and starts the loss.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/avatar/AnimationState.h"
#include "game/level/MapEntity.h"

class AvatarAnimator;
class PlayerMovement;

namespace Ashgrove::Avatar {

class BodyDestruction;

class AvatarGeneralManager : public Engine::Component {
public:
    static Engine::Ref<AvatarGeneralManager> Get;

    ::AnimationState AnimationState = ::AnimationState::IDLE;
    // Editor-set: the "+n" label; hidden while no label routine runs.
    Engine::Ref<Engine::Text> _stepAdd;

    void StartMovement(float timeForDisplacement);
    void IsReverseCommand() { _isReverse = true; }
    bool IsReverse() const { return _isReverse; }
    void StepBack();
    void CapturePiece(int value);
    void SetStatus(::AnimationState animationState);
    void StopWalking();
    void Dead();
    void SetCurrentGround(MapEntity type);

    void Awake() override;
    void Start() override;

private:
    void StartLabel(int value);
    Engine::Routine LabelBehavior(int value);
    void Find();

    Engine::Ref<AvatarAnimator> _animator;
    Engine::Ref<PlayerMovement> _movement;
    Engine::Ref<BodyDestruction> _bodyDestruction;
    bool _isReverse = false;
    Engine::RoutineHandle _labelRoutine;
};

}  // namespace Ashgrove::Avatar
