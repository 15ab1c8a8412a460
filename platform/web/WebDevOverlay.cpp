// The browser build carries no immediate-mode interface library, so the
// developer overlay is absent there: the game sees every event and nothing
// is drawn over it. (The browser's own developer tools take its place.)
#include "platform/devtools/DevOverlay.h"

namespace Platform {

DevOverlay& TheDevOverlay() {
    static DevOverlay overlay;
    return overlay;
}

DevOverlay::~DevOverlay() = default;
void DevOverlay::Open() {}
void DevOverlay::Close() {}
bool DevOverlay::HandleEvent(const SDL_Event& /*event*/, SDL_Window* /*window*/) { return false; }
void DevOverlay::Draw(Engine::World& /*world*/) {}

}  // namespace Platform
