#pragma once
// Starts the current level's music when "Gameplay" loads: looping, faded in
// over 1.5 s through an audio source player. Stands in for the level
// manager, which will take this over.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Ashgrove::Core {

class AudioSourcePlayer;

class LevelMusicStarter : public Engine::Component {
public:
    static constexpr float kFadeIn = 1.5f;
    // Editor-set: the level music player.
    Engine::Ref<AudioSourcePlayer> player;

    void Start() override;
};

}  // namespace Ashgrove::Core
