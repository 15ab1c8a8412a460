#pragma once
// The win and game-over presentations of the "Gameplay" scene: their
// controllers with the cameras, particles, lights, sounds and screen overlay
// they play.
namespace Engine {
class World;
}

namespace Ashvale::Levels {
class Win;
class GameOverCtrl;
}  // namespace Ashvale::Levels

namespace Content {

Ashvale::Levels::Win& BuildWinController(Engine::World& world);
Ashvale::Levels::GameOverCtrl& BuildGameOverController(Engine::World& world);

}  // namespace Content
