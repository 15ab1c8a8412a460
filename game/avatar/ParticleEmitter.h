#pragma once
// A particle effect as data: whether it emits, and how its particles look.
// Gameplay only switches emission on and off; the drawer decides what to show.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ParticleEmitter : public Engine::Component {
public:
    bool emitting = false;
    float rate = 40.f;      // particles per second while emitting
    float lifetime = 0.6f;  // seconds
    float speed = 0.8f;     // units per second, outward
    float size = 0.05f;
    Engine::Color color{1.f, 1.f, 1.f, 1.f};
};
