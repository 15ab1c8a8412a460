#pragma once
namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Content {
// The canvas of the "progress could not be saved" notice, above every menu.
Engine::GameObject& BuildSaveNotice(Engine::World& world);
}  // namespace Content
