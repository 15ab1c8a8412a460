#pragma once
// One star of the win panel: its outline lights up, then its fill sweeps in
// with a chime and a springy punch.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace Ashgrove::Core {
class AudioSourcePlayer;
}

class StartAnimation : public Engine::Component {
public:
    // Editor-set: the star's fill.
    Engine::Ref<Engine::Image> _inner;
    Engine::Ref<Engine::Image> _background;
    Engine::Ref<Ashgrove::Core::AudioSourcePlayer> _audioSource;
    // Editor-set.
    Engine::AudioClipPtr _starSound;

    void Start() override;
    void Show();
    void Fill();

private:
    void Find();
};
