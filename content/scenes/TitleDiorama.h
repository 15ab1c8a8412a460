#pragma once
// The title screen's little scene: a scrap of board lit by floating candles,
// the wax child on its start tile looking toward the flag.
namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Content {

// Builds the diorama under "Diorama", with its camera and light; returns the
// "Diorama" object.
Engine::GameObject& BuildTitleDiorama(Engine::World& world);

}  // namespace Content
