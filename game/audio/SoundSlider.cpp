/*
 * Shows one sound type's stored volume on the slider beside it and passes later slider changes to
 * the sound manager as whole percentages.
 */
#include "game/audio/SoundSlider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"

namespace Ashgrove::Core {

void SoundSlider::Start() {
    Engine::Slider* slider = GetComponent<Engine::Slider>();
    slider_ = slider;
    if (!slider) return;
    // Set before the listener is added; the other way round, showing the volume would also store
    // it again.
    if (SoundManager* m = SoundManager::Get()) slider->SetValue(static_cast<float>(m->GetVolumePercent(type)));
    slider->onValueChanged.AddListener(this, [this](float v) { valueChange(v); });
}

void SoundSlider::OnDestroy() {
    if (Engine::Slider* slider = slider_.get()) slider->onValueChanged.RemoveListeners(this);
}

void SoundSlider::valueChange(float value) {
    if (SoundManager* m = SoundManager::Get()) m->SetVolumePercent(static_cast<int>(std::trunc(value)), type);
}

}  // namespace Ashgrove::Core
