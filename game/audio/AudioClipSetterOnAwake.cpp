#include "game/audio/AudioClipSetterOnAwake.h"

#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/LevelMusic.h"

namespace Ashgrove::Core {

void AudioClipSetterOnAwake::Awake() {
    Engine::AudioClipPtr clip = CurrentLevelMusicClip();
    AudioSourcePlayer* p = player.get();
    if (!clip || !p) return;
    p->Clip = clip;
    // Plays what the source already holds; the clip stored above is heard
    // through the player's play-on-start path.
    p->Play();
}

}  // namespace Ashgrove::Core
