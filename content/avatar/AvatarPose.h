#pragma once
// Procedural poses of the wax child, driven by its animator's "State" and
// "slide" and its playback speed: breathing at rest, a bobbing walk, a lean
// while sliding, a jump when celebrating and a slump at game over.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Content {

class AvatarPose : public Engine::Component {
public:
    // Editor-set: the model root and the limbs that swing.
    Engine::Ref<Engine::GameObject> model;
    Engine::Ref<Engine::GameObject> head;
    Engine::Ref<Engine::GameObject> armL, armR, legL, legR;

    // The pose phase, advanced by the animator's speed; read by tests.
    float phase() const { return _phase; }

    void Start() override;
    void Update() override;

private:
    struct Rest {
        Engine::Ref<Engine::GameObject> go;
        Engine::Vector3 position{0.f};
        Engine::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    };
    void Remember(const Engine::Ref<Engine::GameObject>& go);
    void Pose(const Engine::Ref<Engine::GameObject>& go, Engine::Vector3 offset, Engine::Vector3 eulerDegrees);
    const Rest* Find(const Engine::GameObject* go) const;

    Engine::Ref<Engine::Animator> _animator;
    std::vector<Rest> _rest;
    float _phase = 0.f;
    float _stateTime = 0.f;
    int _lastState = -1;
};

}  // namespace Content
