#pragma once
// The mixer asset and the sound objects of the scenes.
#include <memory>

#include "engine/audio/AudioMixer.h"

namespace Engine {
class World;
class GameObject;
}  // namespace Engine

namespace Content {

// The game's one mixer: groups "Songs", "UI" and "FX", and the exposed
// parameters "SongVolume" (songs), "UiVolume" and "UIVolume" (interface),
// "FxVolume" and "FXVolume" (effects), all starting at 0 dB.
const std::shared_ptr<Engine::AudioMixer>& GameMixer();

// The sound manager with its effects player and the null sink, and the
// settings writer; part of every scene's persistent objects.
void CreateSoundObjects(Engine::World& world);

// The "Gameplay" level music player and its starter.
Engine::GameObject& CreateLevelMusic(Engine::World& world);

}  // namespace Content
