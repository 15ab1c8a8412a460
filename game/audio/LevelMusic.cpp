/*
 * Turns the background name in a level record into a clip, giving null for no level, no name or an
 * unknown name.
 */
#include "game/audio/LevelMusic.h"

#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelData.h"

namespace Ashgrove::Core {

Engine::AudioClipPtr LevelMusicClip(const LevelSettings* level) {
    if (!level || level->SoundBackground().empty()) return nullptr;
    Engine::AudioClipPtr clip = Engine::AudioClips::Find(level->SoundBackground());
    if (!clip) Engine::Log::Warning("No audio clip named \"" + level->SoundBackground() + "\"");
    return clip;
}

Engine::AudioClipPtr CurrentLevelMusicClip() {
    // No game manager is treated as no level, which gives null.
    GameManager* gm = GameManager::Get.get();
    return LevelMusicClip(gm ? gm->currentLevel : nullptr);
}

}  // namespace Ashgrove::Core
