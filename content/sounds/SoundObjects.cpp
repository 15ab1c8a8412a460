/*
 * Builds the shared mixer and wires each world's audio objects to it. CreateSoundObjects registers
 * the clips, then creates a manager that holds the mixer's three groups and a pointer to the
 * effects player. CreateLevelMusic makes a separate looping player for songs and hands it to its
 * starter. Both fill in these links inside a build batch, so components wake with their fields
 * set.
 */
#include "content/sounds/SoundObjects.h"

#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioNullSink.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/LevelMusicStarter.h"
#include "game/audio/SoundManager.h"
#include "game/flow/PlayerPrefsMgr.h"

namespace Content {
using namespace Ashgrove::Core;

const std::shared_ptr<Engine::AudioMixer>& GameMixer() {
    // Built on the first call and shared by later ones, so each world gets the same groups and
    // volumes.
    static const std::shared_ptr<Engine::AudioMixer> mixer = [] {
        auto m = Engine::AudioMixer::Create("GameMixer");
        auto songs = m->AddGroup("Songs");
        auto ui = m->AddGroup("UI");
        auto fx = m->AddGroup("FX");
        // The volume and the switch of songs share one parameter; interface
        // sounds and effects have one of each.
        m->ExposeParameter("SongVolume", 0.f, {songs});
        m->ExposeParameter("UiVolume", 0.f, {ui});
        m->ExposeParameter("UIVolume", 0.f, {ui});
        m->ExposeParameter("FxVolume", 0.f, {fx});
        m->ExposeParameter("FXVolume", 0.f, {fx});
        return m;
    }();
    return mixer;
}

void CreateSoundObjects(Engine::World& world) {
    RegisterSounds();
    const auto& mixer = GameMixer();
    // The fields are set before anything wakes, also when a program makes
    // these objects outside a scene build.
    Engine::World::BuildBatch batch(world);

    Engine::GameObject& managerObject = world.CreateGameObject("SoundManager");
    Engine::GameObject& fxObject = world.CreateGameObject("FxPlayer", &managerObject.transform());
    fxObject.AddComponent<Engine::AudioSource>();
    auto& fxPlayer = fxObject.AddComponent<AudioSourcePlayer>();
    fxPlayer._soundType = SoundType::FX;

    auto& manager = managerObject.AddComponent<SoundManager>();
    // The names must match the groups added in GameMixer, letter for letter.
    manager.songGroup = mixer->FindGroup("Songs");
    manager.uiGroup = mixer->FindGroup("UI");
    manager.fxGroup = mixer->FindGroup("FX");
    manager.fxPlayer = &fxPlayer;
    managerObject.AddComponent<Engine::AudioNullSink>();

    world.CreateGameObject("PlayerPrefsMgr").AddComponent<PlayerPrefsMgr>();
}

Engine::GameObject& CreateLevelMusic(Engine::World& world) {
    // Keeps the source, the player and the starter asleep until the sound type and the player link
    // below are set.
    Engine::World::BuildBatch batch(world);
    Engine::GameObject& music = world.CreateGameObject("LevelMusic");
    auto& source = music.AddComponent<Engine::AudioSource>();
    source.SetLoop(true);
    auto& player = music.AddComponent<AudioSourcePlayer>();
    player._soundType = SoundType::SONG;
    music.AddComponent<LevelMusicStarter>().player = &player;
    return music;
}

}  // namespace Content
