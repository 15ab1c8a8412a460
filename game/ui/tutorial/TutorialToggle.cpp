#include "game/ui/tutorial/TutorialToggle.h"

#include "game/flow/PlayerPrefsMgr.h"
#include "game/ui/tutorial/TutorialController.h"

namespace Ashgrove::Game::Tutorial {

bool TutorialToggle::TutorialPending() { return Ashgrove::Core::PlayerPrefsMgr::LoadInt("tutorial") != 1; }

// Shows the stored state each time, so a tutorial finished meanwhile reads as done.
void TutorialToggle::OnEnable() {
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(TutorialPending());
    toggle->onValueChanged.RemoveListeners(this);
    Engine::Ref<TutorialToggle> self(this);
    toggle->onValueChanged.AddListener(this, [self](bool on) {
        if (self) self->OnValueChanged(on);
    });
}

void TutorialToggle::OnDisable() {
    if (toggle) toggle->onValueChanged.RemoveListeners(this);
}

// The controller's switch flips the stored flag; it is used only when the
// flag does not already say what the box now shows.
void TutorialToggle::OnValueChanged(bool on) {
    if (controller && TutorialPending() != on) controller->EnableTutorials();
}

}  // namespace Ashgrove::Game::Tutorial
