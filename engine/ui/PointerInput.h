#pragma once
// The plain record the event system reads pointers from. Whoever owns the
// devices (the input layer through EventSystem::SetPointerSource, the
// platform, or a test) writes it before the frame's Update. Positions are
// framebuffer pixels with the origin at the lower left and y up, the same as
// the input devices and interface layout use.
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct PointerInput {
    struct Touch {
        int id = 0;
        Vector2 position{0.f};
        bool ended = false;  // lifted (or cancelled) this frame
    };

    bool mousePresent = false;        // no hover or clicks from a mouse that is not there
    Vector2 mousePosition{0.f};
    bool mouseButtons[3] = {false, false, false};  // held: left, right, middle
    Vector2 mouseScroll{0.f};         // wheel notches this frame, y up
    // Touches down this frame. A touch that disappears from the list counts
    // as lifted where it was last seen.
    std::vector<Touch> touches;
};

}  // namespace Engine
