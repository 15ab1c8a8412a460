#pragma once
// Base of the level panels that play a sound of their own: finds the audio
// source player on the panel or its nearest ancestor that has one.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Ashgrove::Core {
class AudioSourcePlayer;
}

namespace Ashgrove::Level::UI {

class BaseLevelMenu : public Engine::Component {
public:
    void Start() override;

protected:
    Engine::Ref<Ashgrove::Core::AudioSourcePlayer> _audioSourcePlayer;
};

}  // namespace Ashgrove::Level::UI
