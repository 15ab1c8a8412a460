#pragma once
// The size in pixels of the screen the interface is laid out on. The window
// host (or the drawer) sets it every frame; headless runs and tests set it
// themselves. One window per process, so one size.
#include "engine/core/Math.h"

namespace Engine {

class UiScreen {
public:
    static Vector2 Size();
    static float Width() { return Size().x; }
    static float Height() { return Size().y; }
    static void SetSize(float width, float height);
};

}  // namespace Engine
