#pragma once
// A teleporter pad. The board builder gives it the colour of its cell, which
// names the pair it belongs to. Stepped on, it carries the avatar's step to
// its twin, and teleporting rests for a moment so the twin does not send the
// avatar straight back.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Ashgrove::Core {
class AudioSourcePlayer;
}

class Teleporter : public Engine::Component {
public:
    // Editor-set: the teleport sound.
    Engine::AudioClipPtr teleportClip;
    Engine::Vector3 _localPosition{0.f};
    Engine::Color _localColor{1.f, 1.f, 1.f, 1.f};
    int avatarLayer = -1;
    Engine::Ref<Ashgrove::Core::AudioSourcePlayer> fxPlayer;

    void SetColor(const Engine::Color& color) { _localColor = color; }

    // Pads show the colour of their pair.
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    // A pad that goes with its scene while its rest is still running would
    // leave teleporting barred in the next scene; it lifts the rest instead.
    void OnDestroy() override;

private:
    // The pad whose rest runs now, if any.
    static const Teleporter* _resting;
};
