#pragma once
// The menu input injector that lives across scenes beside the game manager.
namespace Engine {
class World;
class GameObject;
}  // namespace Engine

namespace Content {

Engine::GameObject& CreateMenuInput(Engine::World& world);

}  // namespace Content
