#pragma once
// Hands the current level's background music to a player when created.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Ashgrove::Core {

class AudioSourcePlayer;

class AudioClipSetterOnAwake : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<AudioSourcePlayer> player;

    void Awake() override;
};

}  // namespace Ashgrove::Core
