#pragma once
// The level selection strip, built the same way for the "LevelsMenu" scene
// and for the selector panel over a level: a clipped viewport of worlds of
// six level buttons, with previous and next buttons either side.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class WorldsNavigation;

namespace Content {

inline constexpr float kWorldWidth = 560.f;
inline constexpr float kWorldHeight = 470.f;

// Registers the "LevelWorld" and "LevelItem" templates.
void RegisterLevelSelectTemplates();

struct LevelSelector {
    Engine::GameObject* root = nullptr;
    WorldsNavigation* navigation = nullptr;
};

// Builds the strip under `parent`, centred at `position`.
LevelSelector BuildLevelSelector(Engine::GameObject& parent, Engine::Vector2 position);
// A caption at the foot of `parent` naming the world shown and its idea.
void AddWorldCaption(Engine::GameObject& parent, WorldsNavigation& navigation);

}  // namespace Content
