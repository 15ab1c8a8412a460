#pragma once
// A volume slider (its range 0..100) for one sound type. Showing it writes nothing:
// it takes the stored volume before it starts listening.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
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
    Engine::Ref<Engine::Slider> slider_;
};

}  // namespace Ashgrove::Core
