#pragma once
// A mute toggle for one sound type: ticked while that type is switched off;
// a pointer click flips the sound manager's switch.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundManager.h"

namespace Ashgrove::Core {

class AudioToggle : public Engine::Component, public Engine::IPointerClickHandler {
public:
    // Editor-set.
    SoundType soundType = SoundType::SONG;

    void Start() override;
    void Update() override;
    void OnPointerClick(Engine::PointerEventData& e) override;

private:
    bool SwitchIsOn() const;

    Engine::Ref<SoundManager> manager;
    Engine::Ref<Engine::Toggle> toggle;
};

}  // namespace Ashgrove::Core
