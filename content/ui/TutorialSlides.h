#pragma once
// The first-time tutorial over the "Gameplay" scene: one controller for touch
// (which also serves a keyboard with no gamepad attached) and one for
// gamepads, each with the four movement slides and a closing slide.
namespace Engine {
class World;
class GameObject;
}  // namespace Engine

namespace Content {

// Whether scene builders put the tutorial in "Gameplay". The game window turns
// it on; headless runs and tests of other parts leave it off so that their
// scripted moves are not held back by the slides.
void SetTutorialInScenes(bool on);
bool TutorialInScenes();

Engine::GameObject& BuildTutorials(Engine::World& world);

}  // namespace Content
