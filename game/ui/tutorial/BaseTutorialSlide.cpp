#include "game/ui/tutorial/BaseTutorialSlide.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/input/DeviceInUse.h"
#include "game/ui/tutorial/TutorialController.h"

namespace Ashgrove::Game::Tutorial {

void BaseTutorialSlide::Show() {
    gameObject().SetActive(true);
    if (controlLine) controlLine->SetText(ControlText());
    FadeAll(1.f);
}

const std::string& BaseTutorialSlide::ControlText() const {
    using Ashgrove::Input::DeviceKind;
    const DeviceKind kind = Ashgrove::Input::CurrentDeviceKind();
    const std::string& chosen = kind == DeviceKind::Pad ? padText : kind == DeviceKind::Touch ? touchText : keysText;
    // A slide worded for fewer devices keeps what it has.
    if (!chosen.empty()) return chosen;
    return !keysText.empty() ? keysText : !touchText.empty() ? touchText : padText;
}

// A player who picks up the pad or touches the screen while a slide is up
// reads about the control in hand.
void BaseTutorialSlide::LateUpdate() {
    if (!controlLine) return;
    const std::string& text = ControlText();
    if (!text.empty() && controlLine->text != text) controlLine->SetText(text);
}

void BaseTutorialSlide::Hide() { FadeAll(0.f); }

void BaseTutorialSlide::DisableGO() { gameObject().SetActive(false); }

// A slide that freezes the level would otherwise never fade in, so while time
// stands still the fades run on real time.
void BaseTutorialSlide::FadeAll(float alpha) {
    const bool frozen = Engine::Time::timeScale() == 0.f;
    auto fade = [&](Engine::Graphic& g) {
        Engine::TweenHandle h = Engine::DoFade(g, alpha, 0.5f);
        if (frozen)
            if (auto* t = world().tweens().Get(h)) t->SetUpdate(true);
    };
    for (auto* image : gameObject().GetComponentsInChildren<Engine::Image>(true)) fade(*image);
    for (auto* text : gameObject().GetComponentsInChildren<Engine::Text>(true)) fade(*text);
}

TutorialController* BaseTutorialSlide::Controller() const { return gameObject().GetComponentInParent<TutorialController>(); }

Engine::Routine BaseTutorialSlide::DisableAfter(float seconds) {
    co_await Engine::WaitSeconds(seconds);
    DisableGO();
}

}  // namespace Ashgrove::Game::Tutorial
