#pragma once
// A key lying on the board. The avatar picks it up by walking onto it; it
// rides beside the avatar until the avatar comes near its door, then flies
// into the lock and opens the door. A restore after a loss puts it back.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class Door;

class Key : public Engine::Component {
public:
    // Editor-set (on the template): the key opens the door with the same value.
    int linkIndex = 0;
    // The avatar that took the key (transforms are held through their objects).
    Engine::Ref<Engine::GameObject> player;
    Engine::Ref<Door> myDoor;
    bool taked = false;
    int avatarLayer = -1;
    Engine::Vector3 initPos{0.f};
    Engine::Quaternion initRot{1.f, 0.f, 0.f, 0.f};
    Engine::Ref<Engine::GameObject> originalParent;

    // The flight into the lock; opens the door once the key sits in it.
    Engine::Routine OpenCorroutine();
    void RestartKey();

    // True while the flight runs.
    bool IsFlying() const { return _flying; }

    // The forward vector turned toward `target` by at most `maxRadians` (a
    // unit vector; `target` itself once within reach). The turn keeps one
    // pace from any facing: a forward pointing almost or exactly away from
    // the target turns as fast as any other.
    static Engine::Vector3 TurnStep(const Engine::Vector3& forward, const Engine::Vector3& target, float maxRadians);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    bool _flying = false;
};
