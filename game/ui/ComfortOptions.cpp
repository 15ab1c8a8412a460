#include "game/ui/ComfortOptions.h"

#include "game/flow/PlayerOptions.h"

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
        t->onValueChanged.RemoveListeners(this);
        t->onValueChanged.AddListener(this, [set = s.set](bool on) { set(on); });
    }
}

void ComfortOptions::OnDisable() {
    for (auto* t : {&colourSafe, &reducedMotion, &highContrast})
        if (*t) (*t)->onValueChanged.RemoveListeners(this);
}

}  // namespace Ashgrove::Level::UI
