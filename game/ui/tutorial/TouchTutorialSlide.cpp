/*
 * Stops game time when enabled, polls for input on real time, then asks the controller for the
 * next slide, which calls Hide on this one and sets time going again.
 */
#include "game/ui/tutorial/TouchTutorialSlide.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/avatar/InputSystem.h"
#include "game/ui/tutorial/TutorialController.h"

namespace Ashgrove::Game::Tutorial {

void TouchTutorialSlide::OnEnable() {
    if (Engine::GameObject* systems = world().Find("Systems"))
        _inputSystem = systems->GetComponent<Ashgrove::Core::InputSystem>();
    startTime = static_cast<float>(Engine::Time::unscaledTime());
    _passed = false;
    Engine::Time::SetTimeScale(0.f);
}

void TouchTutorialSlide::Update() {
    // The slide stays active while it fades out, so without this flag a held key would call
    // NextSlide on each frame.
    if (_passed) return;
    if (static_cast<float>(Engine::Time::unscaledTime()) - startTime < 2.f) return;
    if (Engine::Input::anyKey() || Engine::Input::GetAxisRaw("Horizontal") > 0.f ||
        Engine::Input::GetAxisRaw("Vertical") > 0.f) {
        _passed = true;
        if (TutorialController* controller = Controller()) controller->NextSlide();
    }
}

void TouchTutorialSlide::Hide() {
    // Time runs again before the fade and the half-second wait begin.
    Engine::Time::SetTimeScale(1.f);
    BaseTutorialSlide::Hide();
    StartRoutine(DisableAfter(0.5f));
}

// Covers a slide switched off without Hide.
void TouchTutorialSlide::OnDisable() { Engine::Time::SetTimeScale(1.f); }

}  // namespace Ashgrove::Game::Tutorial
