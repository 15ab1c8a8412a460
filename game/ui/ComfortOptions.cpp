/*
 * Ties the comfort controls to the stored player options while the panel is enabled. OnEnable
 * shows the stored values and then starts listening, each change is written to the options at
 * once, and OnDisable stops the listening. Controls that are not set are skipped.
 */
#include "game/ui/ComfortOptions.h"

#include "game/flow/PlayerOptions.h"

#include <cmath>

namespace Ashgrove::Level::UI {

using Ashgrove::Core::PlayerOptions;

void ComfortOptions::OnEnable() {
    struct Switch {
        Engine::Ref<Engine::Toggle>* toggle;
        bool (*get)();
        void (*set)(bool);
    };
    const Switch switches[] = {{&colourSafe, PlayerOptions::ColourSafePalette, PlayerOptions::SetColourSafePalette},
                               {&reducedMotion, PlayerOptions::ReducedMotion, PlayerOptions::SetReducedMotion},
                               {&highContrast, PlayerOptions::HighContrast, PlayerOptions::SetHighContrast}};
    for (const Switch& s : switches) {
        Engine::Toggle* t = s.toggle->get();
        if (!t) continue;
        // Shown as stored before listening, so opening the panel stores nothing.
        t->SetIsOnWithoutNotify(s.get());
        // Removing first leaves one listener per toggle however often the panel is enabled.
        t->onValueChanged.RemoveListeners(this);
        // The setter is copied into the listener because the table is local and gone when the
        // toggle changes.
        t->onValueChanged.AddListener(this, [set = s.set](bool on) { set(on); });
    }
    if (Engine::Slider* slider = interfaceScale.get()) {
        const int percent = PlayerOptions::InterfaceScale();
        slider->minValue = static_cast<float>(PlayerOptions::kMinScale);
        slider->maxValue = static_cast<float>(PlayerOptions::kMaxScale);
        slider->SetValueWithoutNotify(static_cast<float>(percent));
        if (scaleLabel) scaleLabel->SetText(ScaleCaption(percent));
        slider->onValueChanged.RemoveListeners(this);
        Engine::Ref<Engine::Text> label = scaleLabel;
        slider->onValueChanged.AddListener(this, [label](float v) {
            // Whole steps of five percent; the interface follows at once.
            const int percent = static_cast<int>(std::lround(v / 5.f)) * 5;
            PlayerOptions::SetInterfaceScale(percent);
            // The caption reads the option back, so it shows the stored size even if that differs
            // from the slider's.
            if (label) label->SetText(ScaleCaption(PlayerOptions::InterfaceScale()));
        });
    }
}

void ComfortOptions::OnDisable() {
    for (auto* t : {&colourSafe, &reducedMotion, &highContrast})
        if (*t) (*t)->onValueChanged.RemoveListeners(this);
    if (interfaceScale) interfaceScale->onValueChanged.RemoveListeners(this);
}

std::string ComfortOptions::ScaleCaption(int percent) { return "Interface size " + std::to_string(percent) + "%"; }

}  // namespace Ashgrove::Level::UI
