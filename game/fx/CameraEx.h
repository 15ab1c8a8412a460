#pragma once
// Whether a renderer can be seen by a camera: its world box against the
// camera's view frustum.
namespace Engine {
class Camera;
class MeshRenderer;
}  // namespace Engine

namespace CameraEx {

// The screen's width over its height (the interface screen size) picks the
// frustum's shape; a renderer without a mesh is never visible.
bool IsObjectVisible(const Engine::Camera& camera, const Engine::MeshRenderer& renderer);

}  // namespace CameraEx
