#pragma once
// One slide of the tutorial: fades its pictures and texts in and out.
#include "engine/core/Component.h"

namespace Ashgrove::Game::Tutorial {

class TutorialController;

class BaseTutorialSlide : public Engine::Component {
public:
    // Editor-set.
    float _delay = 1.f;

    virtual void Hide();
    virtual void Show();
    void DisableGO();

protected:
    void FadeAll(float alpha);
    // The nearest controller among the ancestors.
    TutorialController* Controller() const;
    Engine::Routine DisableAfter(float seconds);
};

}  // namespace Ashgrove::Game::Tutorial
