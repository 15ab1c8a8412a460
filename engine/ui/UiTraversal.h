#pragma once
// The order in which canvases and their graphics are drawn, which is also the
// order hit testing reads backwards: root canvases by ascending sortingOrder
// (ties in creation order), then each canvas depth first, parents before
// children.
#include <optional>
#include <vector>

#include "engine/ui/UiRect.h"

namespace Engine {

class World;
class Canvas;
class Graphic;

struct CanvasGraphic {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int canvasIndex = 0;            // position of the canvas in drawing order
    std::optional<UiRectF> clip;    // screen rectangle of the masks above
    bool hasRect = false;           // false: no rect transform, nothing to place
    UiRectF screenRect;             // where it lies on screen
    float pixelScale = 1.f;         // screen pixels per unit of its own
    float groupAlpha = 1.f;         // product of the canvas groups above
    bool blocksRaycasts = true;
};

std::vector<Canvas*> RootCanvasesInOrder(World& world);
// Active, enabled graphics in drawing order.
std::vector<CanvasGraphic> CollectCanvasGraphics(World& world);

}  // namespace Engine
