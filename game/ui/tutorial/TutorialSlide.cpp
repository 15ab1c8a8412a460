#include "game/ui/tutorial/TutorialSlide.h"

#include "engine/core/World.h"
#include "game/avatar/InputSystem.h"
#include "game/ui/tutorial/TutorialController.h"

namespace Ashgrove::Game::Tutorial {

namespace {
bool Same(Engine::Vector2 a, Engine::Vector2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

void TutorialSlide::OnEnable() {
    if (Engine::GameObject* systems = world().Find("Systems"))
        _inputSystem = systems->GetComponent<Ashgrove::Core::InputSystem>();
    StartRoutine(EnableCoroutine());
}

Engine::Routine TutorialSlide::EnableCoroutine() {
    co_await Engine::WaitSeconds(_delay);
    if (!_inputSystem) co_return;
    const Engine::Vector2 d = _direction;
    _inputSystem->EnableInputs(Same(d, {-1.f, 0.f}), Same(d, {1.f, 0.f}), Same(d, {0.f, 1.f}), Same(d, {0.f, -1.f}));
    _inputSystem->OnMove.RemoveListeners(this);
    Engine::Ref<TutorialSlide> self(this);
    _inputSystem->OnMove.AddListener(this, [self](Engine::Vector2 direction) {
        if (self) self->MoveInput(direction);
    });
}

void TutorialSlide::MoveInput(Engine::Vector2 direction) {
    if (!Same(direction, _direction)) return;
    if (TutorialController* controller = Controller()) controller->NextSlide();
}

void TutorialSlide::Hide() {
    if (_inputSystem) _inputSystem->OnMove.RemoveListeners(this);
    BaseTutorialSlide::Hide();
    StartRoutine(DisableAfter(0.5f));
}

void TutorialSlide::OnDestroy() {
    if (_inputSystem) _inputSystem->OnMove.RemoveListeners(this);
}

}  // namespace Ashgrove::Game::Tutorial
