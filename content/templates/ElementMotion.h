#pragma once
// The small motions that make the board's elements read at a glance: door
// panels that swing on their animator's triggers, pads whose glow breathes,
// the end flag waving on its pole, and the marks where floor tiles will land.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace Content {

class DoorPanels : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::GameObject> leftHinge;
    Engine::Ref<Engine::GameObject> rightHinge;
    // The panel whose material carries "_Open", and the lock that lights up
    // with it as the door opens.
    Engine::Ref<Engine::MeshRenderer> skin;
    Engine::Ref<Engine::MeshRenderer> lock;
    float swingDegrees = 105.f;
    float openSpeed = 2.2f;  // of the full swing, per second

    float openness() const { return _openness; }

    void Update() override;

private:
    float _openness = 0.f;
    float _target = 0.f;
};

class PadGlow : public Engine::Component {
public:
    Engine::Ref<Engine::MeshRenderer> glow;
    float period = 1.6f;  // seconds per breath
    float depth = 0.45f;  // how far the glow dims at its lowest

    void Update() override;

private:
    Engine::Color _base{0.f};
    bool _captured = false;
};

// A faint plate where a floor tile will come to rest: it stays in place
// while the tile waits below, so a route can be read from the first look,
// and goes once the tile has flown in.
class LandingMark : public Engine::Component {
public:
    // The tile whose resting place this marks (the mark's parent).
    Engine::Ref<Engine::GameObject> tile;
    float restHeight = 0.f;  // the tile's height in place

    void LateUpdate() override;
};

class FlagWave : public Engine::Component {
public:
    // The flag's pivot at the pole; the cloth hangs from it.
    Engine::Ref<Engine::GameObject> pivot;
    Engine::Ref<Engine::GameObject> cloth;
    float swayDegrees = 18.f;
    float speed = 2.6f;  // radians per second

    void Update() override;
};

}  // namespace Content
