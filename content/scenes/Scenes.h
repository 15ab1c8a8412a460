#pragma once
namespace Engine {
class World;
}

namespace Content {
// Registers "Gameplay" (and the menus as they arrive).
void RegisterScenes();
void BuildGameplayScene(Engine::World& world);
void BuildMainMenuScene(Engine::World& world);
void BuildLevelsMenuScene(Engine::World& world);
// The menus' tune, playing from the scene's start.
void MenuMusic(Engine::World& world);
}  // namespace Content
