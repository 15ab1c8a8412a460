#pragma once
// Moves the avatar across the board one tile at a time: refuses tiles near an
// obstacle, slides over the step time one physics step at a time, snaps onto
// the tile and reports completion. A held direction walks on, ever faster.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "game/avatar/MovementDirection.h"

class AvatarAnimator;

class PlayerMovement : public Engine::Component {
public:
    Engine::Event<> MovementCompleted;
    // Editor-set.
    Engine::Ref<Engine::Rigidbody> playerRigidbody;

    // Starts a step; false when the target is blocked (the callback has then
    // already run) or the level is won (the callback never runs).
    bool Move(MovementDirection dir, std::function<void()> onMovementComplete, float timeForDisplacement);
    static Engine::Vector3 GetFuturePosBasedOnDirection(const Engine::Vector3& from, MovementDirection dir);
    bool IsValidMovement(const Engine::Vector3& futurePos) const;
    void SetNewFinalPosition(const Engine::Vector3& newFinal);
    void UpdateMovementPosition(const Engine::Vector3& newInitialPosition);
    void ResetRotation();
    void StopWalking();
    void InputReleased();
    MovementDirection GetLastMovementDirection() const { return _lastMovementDirection; }
    Engine::Vector3 GetFinalPosition() const { return _finalPosition; }

    // Read by tests and the headless report.
    bool IsWalking() const { return _walking; }
    bool IsInputPressed() const { return _inputPressed; }
    bool IsStepRunning() const { return _stepRunning; }
    float CurrentStepTime() const { return _currentStepTime; }
    Engine::Vector3 InitialForward() const { return _initialForward; }

    void Start() override;
    void Update() override;

private:
    Engine::Routine MovePlayer(Engine::Vector3 newPos, std::function<void()> onMovementComplete);
    Engine::Routine StandstillCheck();
    void FaceAlong(const Engine::Vector3& direction);
    void SetIdleStatus();
    // Where the body stands for a new step: the tile it snaps to when that
    // snap is still waiting for the next physics step.
    Engine::Vector3 StandingPosition() const;

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<AvatarAnimator> _avatarAnimator;
    Engine::Vector3 _initialForward{0.f, 0.f, 1.f};
    Engine::Vector3 _initialPosition{0.f};
    Engine::Vector3 _finalPosition{0.f};
    Engine::Vector3 _deltaPos{0.f};
    float _currentStepTime = 0.f;
    float _actualTimeForDisplacement = 0.f;
    float _normalStepTime = 0.f;
    float _walkingTimer = 0.f;
    const float _timeToAccelerate = 0.85f;
    const float _minTimeForStep = 0.35f;
    double _startWalkingTime = 0.0;
    bool _walking = false;
    MovementDirection _lastMovementDirection = MovementDirection::Forward;
    bool _inputPressed = false;
    bool _finalEditedExternally = false;
    bool _stepRunning = false;
    bool _snapPending = false;
    Engine::Vector3 _snapTarget{0.f};
    uint64_t _snapStep = 0;
};
