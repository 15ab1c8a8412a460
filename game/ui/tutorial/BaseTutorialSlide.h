#pragma once
// One slide of the tutorial: fades its pictures and texts in and out.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace Ashgrove::Game::Tutorial {

class TutorialController;

class BaseTutorialSlide : public Engine::Component {
public:
    // Editor-set.
    float _delay = 1.f;
    // Editor-set: the line that names a control, worded for each kind of
    // device; it follows the device the player is using.
    Engine::Ref<Engine::Text> controlLine;
    std::string keysText, padText, touchText;

    virtual void Hide();
    virtual void Show();
    void DisableGO();
    // The wording for the device in use.
    const std::string& ControlText() const;

    void LateUpdate() override;

protected:
    void FadeAll(float alpha);
    // The nearest controller among the ancestors.
    TutorialController* Controller() const;
    Engine::Routine DisableAfter(float seconds);
};

}  // namespace Ashgrove::Game::Tutorial
