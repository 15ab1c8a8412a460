#pragma once
// A mute toggle for one sound type: ticked while that type is switched off;
// a click flips the sound manager's switch.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/audio/AudioWidgets.h"
#include "game/audio/SoundManager.h"

namespace Ashgrove::Core {

class AudioToggle : public Engine::Component {
public:
    // Editor-set.
    SoundType soundType = SoundType::SONG;

    void Start() override;
    void Update() override;
    // The pointer-click handler of the toggle's scene object.
    void OnPointerClick();

private:
    bool SwitchIsOn() const;

    Engine::Ref<SoundManager> manager;
    Engine::Ref<ToggleValue> toggle;
};

}  // namespace Ashgrove::Core
