#include "game/ui/tutorial/BaseTutorialSlide.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/tutorial/TutorialController.h"

namespace Ashgrove::Game::Tutorial {

void BaseTutorialSlide::Show() {
    gameObject().SetActive(true);
    FadeAll(1.f);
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
