#pragma once
// How much of an interface rectangle a camera sees: its four corners, taken
// through the element's transform into the world, projected to the screen.
namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

namespace RendererExtensions {

// Corners (0 to 4) whose projection lies on the screen (0, 0)-(width, height).
int CountCornersVisibleFrom(const Engine::RectTransform& rectTransform, const Engine::Camera& camera);
bool IsFullyVisibleFrom(const Engine::RectTransform& rectTransform, const Engine::Camera& camera);
bool IsVisibleFrom(const Engine::RectTransform& rectTransform, const Engine::Camera& camera);

}  // namespace RendererExtensions
