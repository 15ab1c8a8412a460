#pragma once
// A slide that freezes the level and waits for any press, taken only after
// two real seconds so a press still held from before does not skip it.
#include "game/ui/tutorial/BaseTutorialSlide.h"

namespace Ashgrove::Core {
class InputSystem;
}

namespace Ashgrove::Game::Tutorial {

class TouchTutorialSlide : public BaseTutorialSlide {
public:
    Engine::Ref<Ashgrove::Core::InputSystem> _inputSystem;
    float startTime = 0.f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Hide() override;

private:
    bool _passed = false;
};

}  // namespace Ashgrove::Game::Tutorial
