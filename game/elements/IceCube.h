#pragma once
// An ice tile: it rests in place, and a step that enters it slides one tile
// further in the same direction while that tile is free.
#include "engine/audio/AudioClip.h"
#include "game/elements/DisplaceGround.h"

namespace Ashgrove::Core {
class AudioSourcePlayer;
}

namespace Ashvale::MeChanics {

class IceCube : public Ashvale::Levels::DisplaceGround {
public:
    // Editor-set: the slide sound.
    Engine::AudioClipPtr iceClip;
    Engine::Ref<Ashgrove::Core::AudioSourcePlayer> fxPlayer;

    void OnPlayerTrigger() override;

    // Ice neither lowers itself nor flies in.
    void Start() override;
    void Update() override {}
};

}  // namespace Ashvale::MeChanics
