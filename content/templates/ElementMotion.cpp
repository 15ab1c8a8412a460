/*
 * Animates board elements frame by frame. The door keeps its progress between frames and steps it
 * by delta time, while the pad glow and the flag are worked out from absolute time, so instances
 * with equal settings move together. References left unset are skipped.
 */
#include "content/templates/ElementMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace Content {

void DoorPanels::Update() {
    if (animator) {
        // Close is checked last, so it wins when both triggers are pending.
        if (animator->ConsumeTrigger("Open")) _target = 1.f;
        if (animator->ConsumeTrigger("Close")) _target = 0.f;
    }
    const float step = openSpeed * Engine::Time::deltaTime();
    _openness = _openness < _target ? std::min(_target, _openness + step) : std::max(_target, _openness - step);
    // Eased so the panels start and settle softly.
    const float s = _openness * _openness * (3.f - 2.f * _openness);
    // An openness of 0.25 eases to about 0.156, which turns each hinge about 16.4 of the default
    // 105 degrees.
    const float angle = glm::radians(swingDegrees * s);
    const Engine::Vector3 up(0.f, 1.f, 0.f);
    if (leftHinge) leftHinge->transform().SetLocalRotation(glm::angleAxis(-angle, up));
    if (rightHinge) rightHinge->transform().SetLocalRotation(glm::angleAxis(angle, up));
    if (lock) {
        const float open = skin ? skin->material().GetFloat("_Open", 0.f) : 0.2f * _target;
        lock->material().SetColor("_EmissionColor", Engine::Color(0.9f, 0.7f, 0.2f, 1.f) * (0.15f + 6.f * open * s));
    }
}

void PadGlow::Update() {
    if (!glow) return;
    Engine::Material& m = glow->material();
    if (!_captured) {
        // Captured once, since scaling the previous frame's result again would compound the
        // dimming.
        _base = m.GetColor("_EmissionColor");
        _captured = true;
    }
    const float phase = static_cast<float>(Engine::Time::time()) * 6.2831853f / std::max(0.1f, period);
    // Swings between 1 and 1 - depth, so the default depth dims the glow to 0.55 of the captured
    // colour.
    const float k = 1.f - depth * 0.5f * (1.f + std::sin(phase));
    m.SetColor("_EmissionColor", Engine::Color(_base.r * k, _base.g * k, _base.b * k, 1.f));
}

void FlagWave::Update() {
    const float t = static_cast<float>(Engine::Time::time()) * speed;
    if (pivot)
        pivot->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(swayDegrees * std::sin(t)), Engine::Vector3(0.f, 1.f, 0.f)));
    // The cloth ripples a little behind the sway.
    if (cloth)
        cloth->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(0.5f * swayDegrees * std::sin(t * 1.7f - 0.8f)), Engine::Vector3(0.f, 1.f, 0.f)));
}

void LandingMark::LateUpdate() {
    if (!tile) return;
    const Engine::Vector3 at = tile->transform().position();
    if (at.y > restHeight - 0.06f) {
        // In place: the tile itself shows; tiles never sink back on their own.
        gameObject().SetActive(false);
        return;
    }
    // Set in world space each frame, so the mark holds its height while its parent tile is still
    // below.
    transform().SetPosition({at.x, restHeight - 0.01f, at.z});
    transform().SetRotation(Engine::Quaternion(1.f, 0.f, 0.f, 0.f));
}

}  // namespace Content
