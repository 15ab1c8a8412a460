#pragma once
// A movement slide: shows one direction and waits until the avatar is moved
// that way; every other direction stays blocked while it is up.
#include "engine/core/Math.h"
#include "game/ui/tutorial/BaseTutorialSlide.h"

namespace Ashgrove::Core {
class InputSystem;
}

namespace Ashgrove::Game::Tutorial {

class TutorialSlide : public BaseTutorialSlide {
public:
    // Editor-set: left (-1, 0), right (1, 0), up (0, 1) or down (0, -1).
    Engine::Vector2 _direction{0.f, 1.f};
    Engine::Ref<Ashgrove::Core::InputSystem> _inputSystem;

    void OnEnable() override;
    void OnDestroy() override;
    void Hide() override;
    void MoveInput(Engine::Vector2 direction);
    Engine::Routine EnableCoroutine();
};

}  // namespace Ashgrove::Game::Tutorial
