#pragma once
// A world with the game's sound objects (sound manager, effects player, null
// sink, settings writer) over an empty store and a quiet mixer.
#include <gtest/gtest.h>

#include <memory>

#include "content/sounds/GameSounds.h"
#include "content/sounds/SoundObjects.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/core/World.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"

namespace AudioTest {

inline constexpr const char* kParameters[] = {"SongVolume", "UiVolume", "UIVolume", "FxVolume", "FXVolume"};

class SoundWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::ResetInMemory();
        Engine::SoftwareMixer::Default().Reset();
        for (const char* p : kParameters) Content::GameMixer()->SetFloat(p, 0.f);
        world = std::make_unique<Engine::World>();
    }
    void TearDown() override {
        world.reset();
        Engine::SoftwareMixer::Default().Reset();
        Engine::PlayerPrefs::ResetInMemory();
    }

    // The persistent sound objects, woken as a scene builder would.
    Ashgrove::Core::SoundManager& MakeSoundObjects() {
        {
            Engine::World::BuildBatch batch(*world);
            Content::CreateSoundObjects(*world);
        }
        return *Ashgrove::Core::SoundManager::Get();
    }

    // A player with its own source on a new object.
    Ashgrove::Core::AudioSourcePlayer& MakePlayer(const char* name,
                                                  Ashgrove::Core::SoundType type = Ashgrove::Core::SoundType::SONG) {
        Engine::World::BuildBatch batch(*world);
        Engine::GameObject& go = world->CreateGameObject(name);
        go.AddComponent<Engine::AudioSource>();
        auto& p = go.AddComponent<Ashgrove::Core::AudioSourcePlayer>();
        p._soundType = type;
        return p;
    }

    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) world->RunFrame(dt);
    }

    float Param(const char* name) const {
        float db = 999.f;
        Content::GameMixer()->GetFloat(name, db);
        return db;
    }

    std::unique_ptr<Engine::World> world;
};

}  // namespace AudioTest
