#pragma once
// The two value records the audio settings need from a toggle and a slider:
// a value with a change event. They stand in for the interface toolkit's
// widgets until those are wired to the audio components.
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Ashgrove::Core {

class ToggleValue : public Engine::Component {
public:
    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on) {
        if (on == isOn_) return;
        isOn_ = on;
        onValueChanged.Invoke(on);
    }
    Engine::Event<bool> onValueChanged;

private:
    bool isOn_ = false;
};

class SliderValue : public Engine::Component {
public:
    float minValue = 0.f;
    float maxValue = 100.f;

    float value() const { return value_; }
    // Held within the range; raises onValueChanged when the value changes.
    void SetValue(float v) {
        v = std::clamp(v, minValue, maxValue);
        if (v == value_) return;
        value_ = v;
        onValueChanged.Invoke(v);
    }
    Engine::Event<float> onValueChanged;

private:
    float value_ = 0.f;
};

}  // namespace Ashgrove::Core
