/*
 * Holds one screen size and density for the process.
 */
#include "engine/ui/UiScreen.h"

#include <algorithm>

namespace Engine {

namespace {
Vector2 g_size{1280.f, 720.f};
float g_dpi = 0.f;
constexpr float kBaselineDpi = 160.f;
}

Vector2 UiScreen::Size() { return g_size; }

void UiScreen::SetSize(float width, float height) {
    // A minimised window reports 0; keep layouts finite.
    g_size = Vector2(std::max(1.f, width), std::max(1.f, height));
}

float UiScreen::Dpi() { return g_dpi; }

// Values outside the range, NaN included, are stored as unknown.
void UiScreen::SetDpi(float dpi) { g_dpi = (dpi > 1.f && dpi < 5000.f) ? dpi : 0.f; }

// At unknown density 10 mm gives 10 * 160 / 25.4, about 63 pixels.
float UiScreen::MillimetresToPixels(float mm) { return mm * (g_dpi > 0.f ? g_dpi : kBaselineDpi) / 25.4f; }

}  // namespace Engine
