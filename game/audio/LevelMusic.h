#pragma once
// The music clip a level record names, or none when it names nothing or a
// clip that does not exist (with a warning).
#include "engine/audio/AudioClip.h"

class LevelSettings;

namespace Ashgrove::Core {

Engine::AudioClipPtr LevelMusicClip(const LevelSettings* level);
// Of the game manager's current level.
Engine::AudioClipPtr CurrentLevelMusicClip();

}  // namespace Ashgrove::Core
