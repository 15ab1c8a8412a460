/*
 * Keeps the switches and volumes of the three sound types in the stored settings and sends levels
 * to one mixer. Awake leaves a single instance that survives scene changes, and Start then replays
 * the stored values. A pause touches the mixer alone, so Play can bring the levels back from the
 * settings. Each scene load also refreshes the camera that the effects player follows.
 */
#include "game/audio/SoundManager.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/flow/PlayerPrefsMgr.h"

namespace Ashgrove::Core {

Engine::Ref<SoundManager> SoundManager::_instance;

namespace {
// Stored-settings keys of the volumes; the mixer parameters of the volumes
// carry the same names.
const char* VolumeKey(SoundType type) {
    switch (type) {
        case SoundType::SONG: return "SongVolume";
        case SoundType::UI: return "UiVolume";
        case SoundType::FX: return "FxVolume";
    }
    return nullptr;
}
}  // namespace

void SoundManager::Awake() {
    // A second manager destroys itself before it subscribes; subscribed_ stays false, so its
    // OnDestroy removes nothing.
    if (_instance && _instance.get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    _instance = this;
    world().DontDestroyOnLoad(gameObject());
    world().sceneLoaded.AddListener(this, [this](const std::string&) { OnSceneLoaded(); });
    subscribed_ = true;
    audioMixer = songGroup ? songGroup->audioMixer() : nullptr;
}

void SoundManager::OnDestroy() {
    if (subscribed_) world().sceneLoaded.RemoveListeners(this);
    subscribed_ = false;
}

void SoundManager::Start() {
    // Volumes come first because the song switch writes the same mixer parameter as the song
    // volume; in the other order the restored volume would overwrite the -80 dB of a switched-off
    // song.
    RestoreStoredVolumes();
    ApplyStoredSwitches();
}

// The switches are stored whenever they change; a switch that was never
// touched is on.
void SoundManager::ApplyStoredSwitches() {
    // A stored 1 means on and 0 means off, whatever the key names suggest.
    if (Engine::PlayerPrefs::GetInt("PauseSongsState", 1) == 0) EnableSong(false);
    if (Engine::PlayerPrefs::GetInt("PauseUIState", 1) == 0) EnableUI(false);
    if (Engine::PlayerPrefs::GetInt("PauseFxState", 1) == 0) EnableFx(false);
}

void SoundManager::OnSceneLoaded() {
    Engine::Camera* cam = Engine::Camera::main();
    mainCamera = cam;
}

void SoundManager::Update() {
    // Until a scene load has supplied a camera there is nothing to follow, and the player stays
    // where it is.
    Engine::Camera* cam = mainCamera.get();
    AudioSourcePlayer* player = fxPlayer.get();
    if (cam && player) player->transform().SetPosition(cam->transform().position());
}

Engine::AudioMixerGroupPtr SoundManager::GetMixerGroup(SoundType soundType) const {
    switch (soundType) {
        case SoundType::SONG: return songGroup;
        case SoundType::FX: return fxGroup;
        case SoundType::UI: return uiGroup;
    }
    // Reached only by a value outside the enum, which falls back to the song group.
    Engine::Log::Info(fmt::format("{} - Not Implemented", static_cast<int>(soundType)));
    return songGroup;
}

float SoundManager::LinearToDecibel(float linear) {
    // The logarithm of 0 is minus infinity, so silence gets a finite floor. Half volume gives 60 *
    // log10(0.5), about -18.06 dB.
    if (linear == 0.f) return -80.f;
    return 60.f * std::log10(linear);
}

float SoundManager::DecibelToLinear(float dB) { return std::pow(10.f, dB / 60.f); }

int SoundManager::GetVolumePercent(SoundType type) const {
    const char* key = VolumeKey(type);
    if (!key) return 100;
    // Nothing stored reads as 0 dB, which is 100 percent. A stored -18 gives 10^(-0.3), about
    // 0.501, and is cut to 50.
    auto stored = static_cast<float>(Engine::PlayerPrefs::GetInt(key, 0));
    return static_cast<int>(DecibelToLinear(stored) * 100.f);
}

void SoundManager::SetVolumePercent(int percent, SoundType type) {
    const char* key = VolumeKey(type);
    if (!key) return;
    float x = LinearToDecibel(static_cast<float>(percent) / 100.f);
    // A percentage below 0 has no level; it stores the silent floor rather
    // than an undefined number.
    if (std::isnan(x)) x = -80.f;
    // The settings take whole decibels, so 50 percent is stored as -18 while the mixer gets about
    // -18.06. During a pause only the stored value changes, and Play applies it later.
    PlayerPrefsMgr::Save<int>(key, static_cast<int>(x));
    if (!_isPaused) SetMixer(key, x);
}

void SoundManager::EnableSong(bool enable) {
    IsSongEnable = enable;
    PlayerPrefsMgr::Save<int>("PauseSongsState", enable ? 1 : 0);
    SetMixer("SongVolume", enable ? 0.f : -80.f);
}

void SoundManager::EnableUI(bool enable) {
    IsUIEnabled = enable;
    PlayerPrefsMgr::Save<int>("PauseUIState", enable ? 1 : 0);
    SetMixer("UIVolume", enable ? 0.f : -80.f);
}

void SoundManager::EnableFx(bool enable) {
    IsFxEnabled = enable;
    PlayerPrefsMgr::Save<int>("PauseFxState", enable ? 1 : 0);
    SetMixer("FXVolume", enable ? 0.f : -80.f);
}

void SoundManager::Pause(bool pauseFx, bool pauseMusic, bool pauseUi) {
    // The first pause decides what is silenced.
    if (_isPaused) return;
    _isPaused = true;
    if (pauseMusic) SetMixer("SongVolume", -80.f);
    if (pauseUi) SetMixer("UiVolume", -80.f);
    if (pauseFx) SetMixer("FxVolume", -80.f);
}

void SoundManager::Play() {
    if (!_isPaused) return;
    _isPaused = false;
    RestoreStoredVolumes();
}

void SoundManager::RestoreStoredVolumes() {
    for (const char* key : {"FxVolume", "UiVolume", "SongVolume"})
        SetMixer(key, static_cast<float>(Engine::PlayerPrefs::GetInt(key, 0)));
}

void SoundManager::SetMixer(const char* parameter, float dB) {
    // Groups handed over after creation still find their mixer.
    if (!audioMixer && songGroup) audioMixer = songGroup->audioMixer();
    // While there is no mixer the level is dropped, not queued.
    if (audioMixer) audioMixer->SetFloat(parameter, dB);
}

}  // namespace Ashgrove::Core
