/*
 * Projects the target through the main camera into screen pixels, then converts those to canvas
 * units and moves the element there. When the projection fails, the element stays where it last
 * was.
 */
#include "content/avatar/ScreenAnchor.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace Content {

bool ScreenAnchor::WorldToScreen(const Engine::Vector3& world, Engine::Vector2& screen) {
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return false;
    Engine::Vector2 size = Engine::UiScreen::Size();
    glm::vec4 clip = cam->projectionMatrix(size.y > 0.f ? size.x / size.y : 1.f) * cam->worldToCameraMatrix() *
                     glm::vec4(world, 1.f);
    // With w at or below zero, the divide below would blow up or mirror a point behind the camera
    // onto the screen.
    if (clip.w <= 1e-6f) return false;
    Engine::Vector2 ndc(clip.x / clip.w, clip.y / clip.w);
    screen = (ndc * 0.5f + Engine::Vector2(0.5f)) * size;
    return true;
}

void ScreenAnchor::LateUpdate() {
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect || !target) return;
    Engine::Vector2 screen;
    if (!WorldToScreen(target->transform().position(), screen)) return;
    Engine::Canvas* canvas = rect->rootCanvas();
    float scale = canvas ? canvas->scaleFactor() : 1.f;
    rect->anchorMin = rect->anchorMax = Engine::Vector2(0.f);
    // Canvas units are pixels over the scale: at scale 2, pixel 800 becomes 400.
    rect->anchoredPosition = screen / (scale > 0.f ? scale : 1.f);
}

}  // namespace Content
