/*
 * Mirrors one sound type's switch into a toggle each frame and flips that switch on a click, so
 * the manager holds the state that counts and changes made elsewhere show up too.
 */
#include "game/audio/AudioToggle.h"

#include "engine/core/GameObject.h"

namespace Ashgrove::Core {

void AudioToggle::Start() {
    manager = SoundManager::Get();
    toggle = GetComponent<Engine::Toggle>();
}

// With no manager the switch counts as on, so the toggle stays unticked.
bool AudioToggle::SwitchIsOn() const {
    SoundManager* m = manager.get();
    if (!m) return true;
    switch (soundType) {
        case SoundType::SONG: return m->IsSongEnable;
        case SoundType::UI: return m->IsUIEnabled;
        case SoundType::FX: return m->IsFxEnabled;
    }
    return true;
}

void AudioToggle::Update() {
    if (Engine::Toggle* t = toggle.get()) t->SetIsOn(!SwitchIsOn());
}

void AudioToggle::OnPointerClick(Engine::PointerEventData& /*e*/) {
    SoundManager* m = manager.get();
    if (!m) return;
    switch (soundType) {
        case SoundType::SONG: m->EnableSong(!m->IsSongEnable); break;
        case SoundType::UI: m->EnableUI(!m->IsUIEnabled); break;
        case SoundType::FX: m->EnableFx(!m->IsFxEnabled); break;
    }
}

}  // namespace Ashgrove::Core
