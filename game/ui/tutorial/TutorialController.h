#pragma once
// Runs the tutorial slides once, blocking every move but the one a slide asks
// for, and marks the tutorial finished in the stored settings. One controller
// per kind of input; each decides from the connected devices whether it runs.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Ashgrove::Core {
class InputSystem;
}

namespace Ashgrove::Game::Tutorial {

class BaseTutorialSlide;

class TutorialController : public Engine::Component {
public:
    enum class InputType : int { Keyboard = 0, Gamepad = 1, Touch = 2 };

    // Editor-set.
    InputType _inputType = InputType::Touch;
    bool _startOnAwake = true;
    float _delay = 1.2f;
    int _currentSlide = -1;
    std::vector<Engine::Ref<BaseTutorialSlide>> _tutorialSlides;
    Engine::Ref<Ashgrove::Core::InputSystem> _inputSystem;

    static const char* InputTypeName(InputType type);

    bool MustBeEnabled() const;
    void NextSlide();
    Engine::Routine NextSlideCoroutine();
    void EnableTutorials();

    void Start() override;

private:
    void EnableAll(bool enabled);
    // Brings forward a movement slide whose direction the avatar's tile
    // leaves open, so the slide at `index` asks for a move that can be made.
    void PreferOpenSlide(int index);
    // The level clock stands still while the tutorial runs, so its slides
    // cost no stars.
    void HoldLevelClock(bool held);
};

}  // namespace Ashgrove::Game::Tutorial
