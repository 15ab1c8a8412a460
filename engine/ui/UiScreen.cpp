#include "engine/ui/UiScreen.h"

#include <algorithm>

namespace Engine {

namespace {
Vector2 g_size{1280.f, 720.f};
}

Vector2 UiScreen::Size() { return g_size; }

void UiScreen::SetSize(float width, float height) {
    // A minimised window reports 0; keep layouts finite.
    g_size = Vector2(std::max(1.f, width), std::max(1.f, height));
}

}  // namespace Engine
