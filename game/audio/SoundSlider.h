#pragma once
// A volume slider (0..100) for one sound type. Showing it writes nothing:
// it takes the stored volume before it starts listening.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/audio/AudioWidgets.h"
#include "game/audio/SoundType.h"

namespace Ashgrove::Core {

class SoundSlider : public Engine::Component {
public:
    // Editor-set.
    SoundType type = SoundType::SONG;

    void Start() override;
    void OnDestroy() override;
    void valueChange(float value);

private:
    Engine::Ref<SliderValue> slider_;
};

}  // namespace Ashgrove::Core
