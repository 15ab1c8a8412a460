#pragma once
// The sample screen: a menu panel with buttons, a toggle and a slider, a
// strip of level buttons in a scroll view, stars with partial fills, a
// radial timer and rich-text labels.
namespace Engine {
class World;
class Text;
}  // namespace Engine

namespace Demo {

struct DemoScreen {
    Engine::Text* status = nullptr;  // says what was clicked last
};

DemoScreen BuildDemoCanvas(Engine::World& world);

}  // namespace Demo
