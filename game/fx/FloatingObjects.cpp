#include "game/fx/FloatingObjects.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/flow/PlayerOptions.h"

void FloatingObjects::Update() {
    // With reduced motion the props hold still (the rules never depend on it).
    if (Ashgrove::Core::PlayerOptions::ReducedMotion()) return;
    Engine::Transform& t = transform();
    const float clock = static_cast<float>(Engine::Time::time());
    // Scaled by the frame's duration so the props swing alike at any frame
    // rate; 0.001 a frame was the tuned figure at 60 frames a second.
    const float frames = Engine::Time::deltaTime() * kTunedFrameRate;
    Engine::Vector3 p = t.position();
    p.y += 0.001f * factor * std::sin(clock * speed) * frames;
    t.SetPosition(p);
    if (rotate) {
        // Adding to the Euler angle y turns the object about the world's up axis.
        const Engine::Quaternion turn = glm::angleAxis(glm::radians(rotateSpeed * frames), Engine::Vector3(0.f, 1.f, 0.f));
        t.SetRotation(glm::normalize(turn * t.rotation()));
    }
}
