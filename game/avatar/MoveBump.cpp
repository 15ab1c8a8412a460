/*
 * Bump stores a flat unit direction and restarts the clock. LateUpdate then advances the clock and
 * passes Lean's world offset to Apply, which replaces the model's last offset with the new one. A
 * negative _time means at rest.
 */
#include "game/avatar/MoveBump.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"

void MoveBump::Bump(Engine::Vector2 direction) {
    if (glm::length(direction) == 0.f) return;
    _direction = glm::normalize(Engine::Vector3(direction.x, 0.f, direction.y));
    _time = 0.f;
    ++_bumps;
    if (auto* sound = Ashgrove::Core::SoundManager::Get())
        if (auto* fx = sound->FxPlayer(); fx && bumpClip) fx->PlayOneShot(bumpClip);
}

// Out fast and back a little slower: half a sine, its peak early.
Engine::Vector3 MoveBump::Lean() const {
    if (!IsBumping() || duration <= 0.f) return Engine::Vector3(0.f);
    const float k = Engine::Clamp01(_time / duration);
    // With the default 0.2 s and 0.18 units, the full 0.18 is reached at k = 0.35, or 0.07 s; at k
    // = 0.675 the cosine gives about 0.127.
    const float shaped = k < 0.35f ? std::sin(k / 0.35f * 1.5707963f) : std::cos((k - 0.35f) / 0.65f * 1.5707963f);
    return _direction * (distance * shaped);
}

void MoveBump::LateUpdate() {
    if (!IsBumping() && _applied == Engine::Vector3(0.f)) return;
    if (IsBumping()) {
        _time += Engine::Time::deltaTime();
        if (_time >= duration) _time = -1.f;
    }
    Apply(Lean());
}

void MoveBump::OnDisable() {
    _time = -1.f;
    Apply(Engine::Vector3(0.f));
}

void MoveBump::Apply(const Engine::Vector3& worldOffset) {
    if (!model) return;
    Engine::Transform& t = model->transform();
    // The offset lives in the model's parent space, which turns with the child.
    Engine::Vector3 local = worldOffset;
    if (Engine::Transform* parent = t.parent()) local = glm::inverse(parent->rotation()) * worldOffset;
    Engine::Vector3 base = t.localPosition();
    // A position still equal to _written holds the old offset, so that comes off first. Any other
    // value is a fresh pose and is taken whole as the base.
    if (base == _written) base -= _applied;
    t.SetLocalPosition(base + local);
    _applied = local;
    _written = base + local;
}
