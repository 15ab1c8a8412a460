#pragma once
// Leaving the game from the title screen, where the host lets the game end
// its own run (a desktop window): the Quit button ends it, and Escape asks
// first, since it is also the key that backs out of every other screen.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class TitleQuit : public Engine::Component {
public:
    // Editor-set: the Quit button (hidden where the game cannot quit), the
    // question panel and the answer selected when it opens.
    Engine::Ref<Engine::GameObject> quitButton;
    Engine::Ref<Engine::GameObject> confirmPanel;
    Engine::Ref<Engine::GameObject> stayButton;

    bool Asking() const;
    // Opens the question; Escape again or "Stay" closes it.
    void Ask();
    void Stay();
    void Quit();

    void Start() override;
    void Update() override;

private:
    // What was selected before the question, selected again when it closes.
    Engine::Ref<Engine::GameObject> _selectedBefore;
};
