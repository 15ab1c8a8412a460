#pragma once
// Changes scene from a button: by name, or straight into a level.
#include <string>

#include "engine/core/Component.h"
#include "game/level/LevelData.h"

class ChargeScene : public Engine::Component {
public:
    // Logs the name and loads that scene at the end of the frame.
    void LoadScene(const std::string& scene);
    // Makes `level` the game manager's current level and loads "Gameplay";
    // saves nothing and skips the level limit of `ChargeNextLevel`.
    void LoadLevel(const LevelSettings* level);
};
