/*
 * Steps through the slides as a chain of routines: each slide calls NextSlide when it is passed,
 * which hides it, waits and shows the following one. Moves are blocked and the level clock held
 * from the first step; a movement slide opens its own direction, and the last step opens
 * everything again. The stored "tutorial" value, 1 once finished, decides in Start whether the
 * chain begins.
 */
#include "game/ui/tutorial/TutorialController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/avatar/InputSystem.h"
#include "game/avatar/PlayerMovement.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerPrefsMgr.h"
#include "game/ui/tutorial/BaseTutorialSlide.h"
#include "game/ui/tutorial/TutorialSlide.h"

namespace Ashgrove::Game::Tutorial {

using Ashgrove::Core::PlayerPrefsMgr;

const char* TutorialController::InputTypeName(InputType type) {
    switch (type) {
        case InputType::Keyboard: return "Keyboard";
        case InputType::Gamepad: return "Gamepad";
        case InputType::Touch: return "Touch";
    }
    return "Keyboard";
}

bool TutorialController::MustBeEnabled() const {
    const std::vector<std::string> joysticks = Engine::Input::GetJoystickNames();
    switch (_inputType) {
        case InputType::Keyboard: return false;
        case InputType::Gamepad: return !joysticks.empty();
        // A first name that is empty counts as no pad here.
        case InputType::Touch: return joysticks.empty() || joysticks.front().empty();
    }
    return false;
}

void TutorialController::Start() {
    if (!MustBeEnabled()) {
        Engine::Log::Info(std::string("Input Type: ") + InputTypeName(_inputType));
        const auto joysticks = Engine::Input::GetJoystickNames();
        if (!joysticks.empty()) Engine::Log::Info("Joysticks: " + joysticks.front());
        gameObject().SetActive(false);
        return;
    }
    _tutorialSlides.clear();
    for (BaseTutorialSlide* slide : gameObject().GetComponentsInChildren<BaseTutorialSlide>(false))
        _tutorialSlides.emplace_back(slide);
    // The slides wait switched off until NextSlideCoroutine shows them in turn.
    for (auto& slide : _tutorialSlides)
        if (slide) slide->gameObject().SetActive(false);
    if (Engine::GameObject* systems = world().Find("Systems"))
        _inputSystem = systems->GetComponent<Ashgrove::Core::InputSystem>();
    if (PlayerPrefsMgr::LoadInt("tutorial") == 1) {
        EnableAll(true);
    } else if (_startOnAwake) {
        // Closed here already, so the player cannot move off during the delay before the first
        // slide.
        EnableAll(false);
        NextSlide();
    }
}

void TutorialController::EnableAll(bool enabled) {
    if (_inputSystem) _inputSystem->EnableInputs(enabled, enabled, enabled, enabled);
}

void TutorialController::NextSlide() { StartRoutine(NextSlideCoroutine()); }

// The index starts at -1, so the first call hides nothing and shows slide 0. With three slides,
// the fourth call finds 3 < 3 false and finishes the tutorial.
Engine::Routine TutorialController::NextSlideCoroutine() {
    EnableAll(false);
    HoldLevelClock(true);
    const int count = static_cast<int>(_tutorialSlides.size());
    if (_currentSlide >= 0 && _currentSlide < count && _tutorialSlides[_currentSlide])
        _tutorialSlides[_currentSlide]->Hide();
    if (_currentSlide + 1 < count) {
        ++_currentSlide;
        // Kept in a local because another NextSlide during the wait may advance _currentSlide.
        const int shown = _currentSlide;
        co_await Engine::WaitSeconds(_delay);
        // Chosen now, with the last step over and the avatar on its tile.
        PreferOpenSlide(shown);
        if (_tutorialSlides[shown]) _tutorialSlides[shown]->Show();
        co_return;
    }
    Engine::Log::Info("Tutorial finished");
    // Saved before the wait, so leaving the level during those 0.7 seconds still leaves the
    // tutorial finished.
    PlayerPrefsMgr::Save<int>("tutorial", 1);
    co_await Engine::WaitSeconds(0.7f);
    EnableAll(true);
    HoldLevelClock(false);
}

namespace {
// The sideways part decides first; (0, -1) gives Backward, and a zero vector falls through to
// Forward.
MovementDirection BoardDirection(Engine::Vector2 d) {
    if (d.x < 0.f) return MovementDirection::Left;
    if (d.x > 0.f) return MovementDirection::Right;
    return d.y < 0.f ? MovementDirection::Backward : MovementDirection::Forward;
}
}  // namespace

void TutorialController::PreferOpenSlide(int index) {
    const int count = static_cast<int>(_tutorialSlides.size());
    auto movementSlide = [&](int i) -> TutorialSlide* {
        return i < count && _tutorialSlides[i] ? dynamic_cast<TutorialSlide*>(_tutorialSlides[i].get()) : nullptr;
    };
    PlayerMovement* movement = _inputSystem ? _inputSystem->playerMovement.get() : nullptr;
    if (!movement || !movementSlide(index)) return;
    // In the middle of a step the avatar stands between tiles, so the tile it is heading for is
    // tested instead.
    const Engine::Vector3 from =
        movement->IsStepRunning() ? movement->GetFinalPosition() : movement->transform().position();
    auto open = [&](const TutorialSlide& slide) {
        return movement->IsValidMovement(
            PlayerMovement::GetFuturePosBasedOnDirection(from, BoardDirection(slide._direction)));
    };
    if (open(*movementSlide(index))) return;
    // The movement slides still to come, as one run; the closing slides stay last.
    for (int i = index + 1; movementSlide(i); ++i) {
        if (!open(*movementSlide(i))) continue;
        std::swap(_tutorialSlides[index], _tutorialSlides[i]);
        return;
    }
}

void TutorialController::HoldLevelClock(bool held) {
    Ashgrove::Core::LevelManager* level = Ashgrove::Core::LevelManager::Get.get();
    // Searches the world when the shared pointer is empty; with no level manager at all, the call
    // does nothing.
    if (!level) level = world().FindObjectOfType<Ashgrove::Core::LevelManager>();
    if (level) level->HoldClock(held);
}

void TutorialController::EnableTutorials() {
    const int v = PlayerPrefsMgr::LoadInt("tutorial");
    Engine::Log::Info(std::string("Tutorial enabled: ") + (v == 1 ? "True" : "False"));
    // A switch, not a setter: 0 becomes 1, and any other value becomes 0, which lets the tutorial
    // run again at the next Start.
    PlayerPrefsMgr::Save<int>("tutorial", v == 0 ? 1 : 0);
}

}  // namespace Ashgrove::Game::Tutorial
