#pragma once
// A wax piece lying on the board. Touched by the avatar it gives back its
// value in parts, plays its sound and disappears until the level is restored.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Ashgrove::Core {
class AudioSourcePlayer;
}

namespace Ashgrove::Avatar {

class PieceReconstruct : public Engine::Component {
public:
    // Editor-set: the pick-up sound.
    Engine::AudioClipPtr _sound;
    Engine::Ref<Ashgrove::Core::AudioSourcePlayer> _audioSource;
    // Editor-set.
    int PieceValue = 1;
    int avatarLayer = -1;
    // The piece's own object and every object beneath it (transforms are
    // reached through their objects, which can be tracked past destruction).
    std::vector<Engine::Ref<Engine::GameObject>> _childrensTransform;
    Engine::Ref<Engine::BoxCollider> _boxCollider;

    void PlayAudioClip();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    bool Collected() const { return _collected; }

private:
    Engine::Routine Removal();
    bool _collected = false;
};

}  // namespace Ashgrove::Avatar
