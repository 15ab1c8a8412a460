#pragma once
// The one place that changes mixer levels: a switch and a volume (stored in
// percent as decibels) per sound type, and a pause that silences chosen types
// while a menu is open. Lives for the whole run; owns the shared effects
// player and keeps it where the listener is, at the main camera.
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/audio/SoundType.h"

namespace Engine {
class Camera;
}

namespace Ashgrove::Core {

class AudioSourcePlayer;

class SoundManager : public Engine::Component {
public:
    using SoundType = Ashgrove::Core::SoundType;

    bool IsFxEnabled = true;
    bool IsUIEnabled = true;
    bool IsSongEnable = true;
    // Editor-set; all three belong to one mixer.
    Engine::AudioMixerGroupPtr fxGroup;
    Engine::AudioMixerGroupPtr uiGroup;
    Engine::AudioMixerGroupPtr songGroup;
    // Editor-set: the shared effects player; it outlives scenes with us.
    Engine::Ref<AudioSourcePlayer> fxPlayer;

    static SoundManager* Get() { return _instance.get(); }
    AudioSourcePlayer* FxPlayer() const { return fxPlayer.get(); }

    Engine::AudioMixerGroupPtr GetMixerGroup(SoundType soundType) const;
    int GetVolumePercent(SoundType type) const;
    void SetVolumePercent(int percent, SoundType type);
    // The game's own volume curve: a factor of 60, not 20.
    static float LinearToDecibel(float linear);
    static float DecibelToLinear(float dB);

    void EnableFx(bool enable);
    void EnableUI(bool enable);
    void EnableSong(bool enable);

    void Pause(bool pauseFx, bool pauseMusic, bool pauseUi);
    void Play();
    bool isPaused() const { return _isPaused; }
    const std::shared_ptr<Engine::AudioMixer>& mixer() const { return audioMixer; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetMixer(const char* parameter, float dB);
    void RestoreStoredVolumes();
    void ApplyStoredSwitches();
    void OnSceneLoaded();

    bool _isPaused = false;
    static Engine::Ref<SoundManager> _instance;
    std::shared_ptr<Engine::AudioMixer> audioMixer;
    Engine::Ref<Engine::Camera> mainCamera;
    bool subscribed_ = false;
};

}  // namespace Ashgrove::Core
