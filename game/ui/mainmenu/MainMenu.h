#pragma once
// The title screen's play button: after a moment for its click sound, the
// game manager continues the game (or starts it over once it was completed).
#include <string>

#include "engine/core/Component.h"

class MainMenu : public Engine::Component {
public:
    // Whatever scene is named, play goes through the game manager, which
    // knows the level to load.
    void LoadScene(const std::string& sceneName);
    // Waits 0.4 s of game time, then `ChargeOrReload`.
    Engine::Routine WaitSound();
};
