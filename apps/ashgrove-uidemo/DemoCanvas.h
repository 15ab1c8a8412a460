#pragma once
// The sample screen: a menu panel with buttons, a toggle and a slider, a
// strip of level buttons in a scroll view, stars with partial fills, a
// radial timer and rich-text labels.
#include <string>

namespace Engine {
class World;
class Text;
}  // namespace Engine

namespace Demo {

struct DemoScreen {
    Engine::Text* status = nullptr;  // says what was clicked last
};

DemoScreen BuildDemoCanvas(Engine::World& world);

// One of the game's own scenes with its persistent objects, for looking at
// its interface. Stored progress goes to a scratch folder. False when no
// scene has that name.
bool BuildGameScene(Engine::World& world, const std::string& name);

}  // namespace Demo
