#pragma once
// A movement slide: shows one direction and waits until the avatar is moved
// that way; every other direction stays blocked while it is up. Its direction
// counts from the moment it shows, and a press the tile refuses passes it
// once the child has bumped into what stands in the way.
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
    void OnDisable() override;
    void OnDestroy() override;
    void Show() override;
    void Hide() override;
    // A launch in an open direction: whether its step started.
    void MoveInput(Engine::Vector2 direction, bool started);
    // Opens the slide's direction and listens for it.
    void Unlock();

private:
    bool _passed = false;
};

}  // namespace Ashgrove::Game::Tutorial
