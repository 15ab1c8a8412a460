/*
 * Move checks the target tile and starts MovePlayer, which slides the body in physics steps, asks
 * for a snap and reports completion. While _walking is set, Update shortens _currentStepTime,
 * which the running slide reads afresh at each physics step. Only StopWalking clears _walking, so
 * the speed gained carries over from step to step until it is called. StandstillCheck runs
 * alongside and returns a stranded walking animation to idle.
 */
#include "game/avatar/PlayerMovement.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/avatar/AvatarAnimator.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/avatar/InputSystem.h"
#include "game/flow/LevelManager.h"
#include "game/level/MapGenerator.h"

using Engine::Vector3;

const char* ToString(MovementDirection dir) {
    switch (dir) {
        case MovementDirection::Forward: return "Forward";
        case MovementDirection::Backward: return "Backward";
        case MovementDirection::Left: return "Left";
        case MovementDirection::Right: return "Right";
    }
    return "?";
}

void PlayerMovement::Start() {
    if (!playerRigidbody) playerRigidbody = GetComponent<Engine::Rigidbody>();
    if (MapGenerator::Get) transform().SetLocalPosition(MapGenerator::Get->StartPosition());
    _animator = GetComponent<Engine::Animator>();
    _avatarAnimator = GetComponent<AvatarAnimator>();
    _initialForward = transform().forward();
    if (Engine::GameObject* systems = world().Find("Systems"))
        if (auto* input = systems->GetComponent<Ashgrove::Core::InputSystem>())
            input->OnInputReleased.AddListener(this, [self = Engine::Ref<PlayerMovement>(this)] {
                // The tracked reference guards against a release that arrives after this component
                // is gone.
                if (self) self->InputReleased();
            });
    StartRoutine(StandstillCheck());
}

Vector3 PlayerMovement::GetFuturePosBasedOnDirection(const Vector3& from, MovementDirection dir) {
    return from + DirectionVector(dir);
}

bool PlayerMovement::IsValidMovement(const Vector3& futurePos) const {
    if (!MapGenerator::Get) return true;
    // Obstacle heights are dropped but futurePos keeps its own, so the test expects a body near y
    // = 0. With tiles one unit apart, the 0.8 radius refuses an obstacle on the target tile and
    // ignores one on the next.
    for (const Vector3& o : MapGenerator::Get->GetObstaclesPosition())
        if (glm::distance(Vector3(o.x, 0.f, o.z), futurePos) < 0.8f) return false;
    return true;
}

void PlayerMovement::SetIdleStatus() {
    if (auto* coordinator = Ashgrove::Avatar::AvatarGeneralManager::Get.get())
        coordinator->SetStatus(AnimationState::IDLE);
}

bool PlayerMovement::Move(MovementDirection dir, std::function<void()> onMovementComplete, float timeForDisplacement) {
    _actualTimeForDisplacement = timeForDisplacement;
    _inputPressed = true;
    // Only the first step of a walk sets the pace and starts the acceleration clock. Later calls
    // keep the step time Update has reached, whatever time they pass in.
    if (!_walking) {
        if (_animator) _animator->speed = 1.f;
        _normalStepTime = _currentStepTime = timeForDisplacement;
        _startWalkingTime = Engine::Time::time();
    }
    _walking = true;
    if (Ashgrove::Core::LevelManager::Get && Ashgrove::Core::LevelManager::Get->AlreadyWin()) return false;
    _lastMovementDirection = dir;
    if (!playerRigidbody) playerRigidbody = GetComponent<Engine::Rigidbody>();
    Vector3 from = StandingPosition();
    Vector3 target = GetFuturePosBasedOnDirection(from, dir);
    if (IsValidMovement(target)) {
        StartRoutine(MovePlayer(target, std::move(onMovementComplete)));
        return true;
    }
    SetIdleStatus();
    if (onMovementComplete) onMovementComplete();
    return false;
}

// A step that follows at once (a held direction) starts before the physics
// step that applies the snap, and would start from the unsnapped point: over
// a long walk the avatar would fall behind its tiles. It starts from the
// tile instead.
Vector3 PlayerMovement::StandingPosition() const {
    // A snap requested at physics step 100 stands in for the body's position through step 101;
    // from 102 on the body itself is read.
    if (_snapPending && world().time().fixedStepCount <= _snapStep + 1) return _snapTarget;
    return playerRigidbody ? playerRigidbody->position() : transform().position();
}

void PlayerMovement::FaceAlong(const Vector3& direction) {
    // A zero direction cannot be normalized, so the body keeps the rotation it has.
    if (glm::dot(direction, direction) < 1e-12f || !playerRigidbody) return;
    Vector3 d = glm::normalize(direction);
    // Looking straight up or down has no defined turn about world up.
    if (std::abs(glm::dot(d, Vector3(0, 1, 0))) > 0.9999f) return;
    playerRigidbody->SetRotation(glm::quatLookAtLH(d, Vector3(0.f, 1.f, 0.f)));
}

Engine::Routine PlayerMovement::MovePlayer(Vector3 newPos, std::function<void()> onMovementComplete) {
    _stepRunning = true;
    if (auto* coordinator = Ashgrove::Avatar::AvatarGeneralManager::Get.get())
        coordinator->StartMovement(_currentStepTime);
    // Must come before _snapPending is cleared, or a chained step would start from the unsnapped
    // body position.
    _initialPosition = StandingPosition();
    _snapPending = false;
    _finalPosition = newPos;
    FaceAlong(_finalPosition - _initialPosition);
    float timer = 0.f;
    while (true) {
        // A step time of zero gives fraction 1, so the body lands on the target in a single pass.
        float fraction = _currentStepTime > 0.f ? Engine::Clamp01(timer / _currentStepTime) : 1.f;
        // Both ends are read again on each pass, which lets SetNewFinalPosition and
        // UpdateMovementPosition redirect a slide already under way.
        playerRigidbody->SetPosition(glm::mix(_initialPosition, _finalPosition, fraction));
        timer += Engine::Time::fixedDeltaTime();
        // The loop ends before a fraction past 1 is placed, so the slide can stop just short. With
        // a 0.35 s step and 0.02 s physics steps the last placement is at 0.34 s, about 0.97 of
        // the way, and the snap covers the rest.
        if (timer > _currentStepTime) break;
        co_await Engine::WaitFixedStep();
    }
    Vector3 p = playerRigidbody->position();
    // For coordinates from zero up this gives the nearest whole number: 2.97 becomes 3.47 and then
    // 3.
    auto snap = [](float c) { return std::trunc(c + 0.5f); };
    _snapTarget = Vector3(snap(p.x), snap(p.y), snap(p.z));
    playerRigidbody->MovePosition(_snapTarget);
    _snapPending = true;
    _snapStep = world().time().fixedStepCount;
    if (!_inputPressed) SetIdleStatus();
    // The step is marked finished and its snap recorded before anyone is told, so a listener or
    // callback that calls Move at once starts from the tile.
    _stepRunning = false;
    MovementCompleted.Invoke();
    _finalEditedExternally = false;
    if (onMovementComplete) onMovementComplete();
}

void PlayerMovement::Update() {
    if (!_walking) return;
    _walkingTimer = static_cast<float>(Engine::Time::time() - _startWalkingTime);
    if (_walkingTimer > _normalStepTime && !_finalEditedExternally) {
        // The ease begins once the walk has lasted longer than one ordinary step. With a 0.5 s
        // step, 0.85 s of walking gives t = 0.5 and s = 0.5, so the step takes 0.425 s and the
        // animator runs at 1.575; t reaches 1 at 1.275 s, where the step settles at 0.35 s.
        float t = Engine::Clamp01(_walkingTimer / _timeToAccelerate - _normalStepTime);
        float s = t * t * (3.f - 2.f * t);
        _currentStepTime = _normalStepTime + (_minTimeForStep - _normalStepTime) * s;
        if (_animator) _animator->speed = 2.f - _currentStepTime;
    }
}

// Bends the running slide toward a new end and lengthens it by half the requested time, so a 0.5 s
// step becomes 0.75 s. The flag stops Update from overwriting the longer time until the step
// completes.
void PlayerMovement::SetNewFinalPosition(const Vector3& newFinal) {
    _finalPosition = newFinal;
    _finalEditedExternally = true;
    _currentStepTime += _actualTimeForDisplacement * 0.5f;
}

// Moves the running slide elsewhere but keeps its heading, with the new end one unit ahead. The
// slide's timer is not reset, so it goes on at the same fraction along the new line. With no
// heading, both ends coincide and the rotation stays.
void PlayerMovement::UpdateMovementPosition(const Vector3& newInitialPosition) {
    Vector3 delta = _finalPosition - _initialPosition;
    Vector3 d = glm::dot(delta, delta) > 0.f ? glm::normalize(delta) : Vector3(0.f);
    _initialPosition = newInitialPosition;
    _finalPosition = newInitialPosition + d;
    FaceAlong(d);
}

void PlayerMovement::ResetRotation() { FaceAlong(_initialForward); }

void PlayerMovement::StopWalking() {
    _walking = false;
    _inputPressed = false;
}

void PlayerMovement::InputReleased() {
    _inputPressed = false;
    // During a walk the change to idle is left to the end of MovePlayer, which sees that the input
    // is no longer pressed.
    if (!_walking) SetIdleStatus();
}

Engine::Routine PlayerMovement::StandstillCheck() {
    while (true) {
        _deltaPos = playerRigidbody ? playerRigidbody->position() : transform().position();
        co_await Engine::WaitEndOfFrame();
        co_await Engine::WaitEndOfFrame();
        _deltaPos = (playerRigidbody ? playerRigidbody->position() : transform().position()) - _deltaPos;
        // Idle is forced only when the input is up, the walk has stopped and the body has not
        // moved at all across two frame ends, so a slide in progress is not cut off.
        if (_avatarAnimator && _avatarAnimator->GetState() == AnimationState::WALKING && !_inputPressed && !_walking &&
            glm::length(_deltaPos) == 0.f)
            _avatarAnimator->SetState(AnimationState::IDLE);
    }
}
