/*
 * Plays the current level's clip looped and without delay; with no player or no clip it starts
 * nothing.
 */
#include "game/audio/LevelMusicStarter.h"

#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/LevelMusic.h"

namespace Ashgrove::Core {

void LevelMusicStarter::Start() {
    AudioSourcePlayer* p = player.get();
    if (!p) return;
    if (Engine::AudioClipPtr clip = CurrentLevelMusicClip()) p->Play(clip, true, 0.f, kFadeIn);
}

}  // namespace Ashgrove::Core
