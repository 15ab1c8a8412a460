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

    // Pixels per inch of the display, 0 while unknown (headless runs, a
    // display that does not say).
    static float Dpi();
    static void SetDpi(float dpi);
    // Screen pixels for a length on the glass. Without a known density a
    // millimetre counts as at the 160-pixels-per-inch baseline, so lengths
    // stay what they were in pixels on an ordinary phone.
    static float MillimetresToPixels(float mm);
};

}  // namespace Engine
