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
    _passed = false;
}

// At once: a press made while the slide fades in is the press it asks for.
void TutorialSlide::Show() {
    BaseTutorialSlide::Show();
    Unlock();
}

void TutorialSlide::OnDisable() {
    if (_inputSystem) _inputSystem->OnMoveTried.RemoveListeners(this);
}

void TutorialSlide::Unlock() {
    if (!_inputSystem) return;
    const Engine::Vector2 d = _direction;
    _inputSystem->EnableInputs(Same(d, {-1.f, 0.f}), Same(d, {1.f, 0.f}), Same(d, {0.f, 1.f}), Same(d, {0.f, -1.f}));
    _inputSystem->OnMoveTried.RemoveListeners(this);
    Engine::Ref<TutorialSlide> self(this);
    _inputSystem->OnMoveTried.AddListener(this, [self](Engine::Vector2 direction, bool started) {
        if (self) self->MoveInput(direction, started);
    });
}

// A step that started passes the slide. One the tile refused passes it too,
// once: the child has leaned into the wall with a knock, so the press showed
// its answer, and a slide that waited for a move the board cannot make would
// hold the player for ever.
void TutorialSlide::MoveInput(Engine::Vector2 direction, bool started) {
    (void)started;
    if (_passed || !Same(direction, _direction)) return;
    _passed = true;
    if (TutorialController* controller = Controller()) controller->NextSlide();
}

void TutorialSlide::Hide() {
    if (_inputSystem) _inputSystem->OnMoveTried.RemoveListeners(this);
    BaseTutorialSlide::Hide();
    StartRoutine(DisableAfter(0.5f));
}

void TutorialSlide::OnDestroy() {
    if (_inputSystem) _inputSystem->OnMoveTried.RemoveListeners(this);
}

}  // namespace Ashgrove::Game::Tutorial
