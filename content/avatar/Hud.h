#pragma once
// The HUD canvas of the "Gameplay" scene: the parts counter, the clock and
// the "+n" label that rises over the avatar.
namespace Engine {
class World;
class GameObject;
}  // namespace Engine

namespace Content {

// Builds the canvas and wires the avatar's coordinator to its label.
Engine::GameObject& BuildHud(Engine::World& world, Engine::GameObject* avatar);

}  // namespace Content
