#pragma once
// A refused step shows and sounds: the child leans a short way toward what
// stopped it and springs back, with a soft thud. Only the model leans; the
// body, its triggers and the tile it stands on stay where they are.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class MoveBump : public Engine::Component {
public:
    // Editor-set: the part that leans, and the thud.
    Engine::Ref<Engine::GameObject> model;
    Engine::AudioClipPtr bumpClip;
    // How far the model leans (board units) and for how long (seconds).
    float distance = 0.18f;
    float duration = 0.2f;

    // A board direction: x to the right, y up the board (+z).
    void Bump(Engine::Vector2 direction);

    bool IsBumping() const { return _time >= 0.f; }
    // The lean this frame, in world space.
    Engine::Vector3 Lean() const;
    int bumps() const { return _bumps; }

    void LateUpdate() override;
    void OnDisable() override;

private:
    void Apply(const Engine::Vector3& worldOffset);

    float _time = -1.f;
    Engine::Vector3 _direction{0.f};
    // What this component last added to the model, and the position it left,
    // so a lean never piles up whether or not a pose rewrote it meanwhile.
    Engine::Vector3 _applied{0.f};
    Engine::Vector3 _written{0.f};
    int _bumps = 0;
};
