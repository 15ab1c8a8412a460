#pragma once
// The panels the options panel leads to: the controls (rebinding) and the
// comfort options (colour-safe palette, reduced motion, high-contrast board).
namespace Engine {
class GameObject;
class Button;
}  // namespace Engine

namespace Content {

// Builds both panels under `canvas` (hidden) and wires the two buttons of the
// options panel `options` to open them.
void BuildOptionsSubPanels(Engine::GameObject& canvas, Engine::GameObject& options, Engine::Button& controls,
                           Engine::Button& comfort);

}  // namespace Content
