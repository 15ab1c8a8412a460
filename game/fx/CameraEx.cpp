/*
 * Builds the camera's view-projection matrix for the current screen shape, takes the frustum from
 * it and tests that against the mesh's bounds moved into world space.
 */
#include "game/fx/CameraEx.h"

#include "engine/core/GameObject.h"
#include "engine/render/Bounds.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiScreen.h"

namespace CameraEx {

bool IsObjectVisible(const Engine::Camera& camera, const Engine::MeshRenderer& renderer) {
    if (!renderer.mesh) return false;
    const Engine::Vector2 screen = Engine::UiScreen::Size();
    // A screen without height counts as square, which avoids dividing by zero.
    const float aspect = screen.y > 0.f ? screen.x / screen.y : 1.f;
    const glm::mat4 viewProjection = camera.projectionMatrix(aspect) * camera.worldToCameraMatrix();
    const Engine::Aabb box =
        Engine::Aabb::Of(*renderer.mesh).Transformed(renderer.gameObject().transform().localToWorld());
    return Engine::Frustum::FromViewProjection(viewProjection).Intersects(box);
}

}  // namespace CameraEx
