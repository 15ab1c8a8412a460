#pragma once
// The props around a board: floating candles with flickering flames and
// drifting leaves, dressed by the current theme.
namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Content {

// Places the props under "Decorations" beneath `parent`, around a board of
// `columns` × `rows` tiles; returns the "Decorations" object.
Engine::GameObject& AddBoardDecorations(Engine::World& world, Engine::GameObject& parent, int columns, int rows);

}  // namespace Content
