/*
 * Counts how many corners of an interface rectangle project onto the screen, and answers both
 * visibility questions from that count: four for fully visible, one or more for visible. A corner
 * goes from the element's plane to world space, through the camera to clip space, and from there
 * to pixels. Nothing is kept between calls, so an answer holds for the transform and camera as
 * they were at the call.
 */
#include "game/fx/RendererExtensions.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace RendererExtensions {

int CountCornersVisibleFrom(const Engine::RectTransform& rectTransform, const Engine::Camera& camera) {
    const Engine::Vector2 screen = Engine::UiScreen::Size();
    const float aspect = screen.y > 0.f ? screen.x / screen.y : 1.f;
    const glm::mat4 viewProjection = camera.projectionMatrix(aspect) * camera.worldToCameraMatrix();

    // The rectangle is relative to the pivot in the element's own plane.
    const Engine::UiRectF r = rectTransform.rect();
    const std::array<Engine::Vector3, 4> local = {Engine::Vector3(r.min.x, r.min.y, 0.f),
                                                  Engine::Vector3(r.min.x, r.max.y, 0.f),
                                                  Engine::Vector3(r.max.x, r.max.y, 0.f),
                                                  Engine::Vector3(r.max.x, r.min.y, 0.f)};
    const Engine::Transform& t = rectTransform.gameObject().transform();
    int count = 0;
    for (const Engine::Vector3& corner : local) {
        const Engine::Vector4 clip = viewProjection * Engine::Vector4(t.TransformPoint(corner), 1.f);
        // A zero w cannot be divided by, so such a corner counts as not visible.
        if (clip.w == 0.f) continue;
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * screen.x;
        const float y = (clip.y / clip.w * 0.5f + 0.5f) * screen.y;
        // Zero is inside and the full width or height is outside: on a screen 1920 wide, a
        // projected 0 becomes x = 960 and counts, while a projected 1 becomes x = 1920 and does
        // not.
        if (x >= 0.f && x < screen.x && y >= 0.f && y < screen.y) ++count;
    }
    return count;
}

bool IsFullyVisibleFrom(const Engine::RectTransform& rectTransform, const Engine::Camera& camera) {
    return CountCornersVisibleFrom(rectTransform, camera) == 4;
}

bool IsVisibleFrom(const Engine::RectTransform& rectTransform, const Engine::Camera& camera) {
    return CountCornersVisibleFrom(rectTransform, camera) > 0;
}

}  // namespace RendererExtensions
