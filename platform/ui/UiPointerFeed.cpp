/*
 * Folds SDL events into one PointerInput record that persists between frames. Positions and held
 * buttons stay until an event changes them, while the wheel and ended touches last for one frame,
 * which is why BeginFrame has to run before that frame's events. Positions are stored in
 * framebuffer pixels with the origin at the lower left.
 */
#include "platform/ui/UiPointerFeed.h"

#include <SDL.h>

#include <algorithm>

namespace Platform {

namespace {
// Windows count from the top; the interface counts from the bottom.
Engine::Vector2 FromWindow(float x, float y, Engine::Vector2 ppp, Engine::Vector2 fb) {
    // The scale comes before the flip, since fb is in pixels: y 100 at 2 pixels per point in a
    // 1000 pixel high framebuffer gives 800.
    return {x * ppp.x, fb.y - y * ppp.y};
}
}  // namespace

void UiPointerFeed::BeginFrame() {
    input_.mouseScroll = Engine::Vector2(0.f);
    auto& t = input_.touches;
    t.erase(std::remove_if(t.begin(), t.end(), [](const Engine::PointerInput::Touch& x) { return x.ended; }), t.end());
}

void UiPointerFeed::Handle(const SDL_Event& e, Engine::Vector2 ppp, Engine::Vector2 fb) {
    auto buttonIndex = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // Touches also arrive as a mouse; they are handled as touches.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input_.mousePresent = true;
            input_.mousePosition = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), ppp, fb);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int i = buttonIndex(e.button.button);
            input_.mousePresent = true;
            input_.mousePosition = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y), ppp, fb);
            // Other buttons map to -1 and only update the position.
            if (i >= 0) input_.mouseButtons[i] = e.type == SDL_MOUSEBUTTONDOWN;
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Added up, because several wheel events can arrive within one frame.
            input_.mouseScroll += Engine::Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) input_.mousePresent = false;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = static_cast<int>(e.tfinger.fingerId);
            // Touch positions are fractions of the window, so they need no pixels-per-point
            // factor.
            Engine::Vector2 p(e.tfinger.x * fb.x, (1.f - e.tfinger.y) * fb.y);
            auto& t = input_.touches;
            auto it = std::find_if(t.begin(), t.end(), [id](const Engine::PointerInput::Touch& x) { return x.id == id; });
            if (it == t.end()) {
                // A lift for a finger that was never recorded adds nothing.
                if (e.type == SDL_FINGERUP) break;
                t.push_back({id, p, false});
            } else {
                it->position = p;
                // Flagged rather than erased, so the frame can see the lift; the next BeginFrame
                // removes it.
                if (e.type == SDL_FINGERUP) it->ended = true;
            }
            break;
        }
        default: break;
    }
}

}  // namespace Platform
