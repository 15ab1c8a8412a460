#pragma once
// The window of the widget demo: SDL with a GL 3.3 core context, the
// interface drawn over a plain background, mouse and touch through the
// pointer feed, arrows and Enter through the event system. Kept here so the
// demo's main stays free of SDL and GL.
#include <functional>
#include <string>

namespace Engine {
class World;
}

namespace Platform {

struct UiDemoWindowOptions {
    int width = 1280, height = 720;
    int frames = -1;         // run until closed
    std::string screenshot;  // written after the last frame when set
};

// `build` fills the world before the first frame (false: give up, status 2).
// `beforeFrame` may drive the interface itself for a frame (a scripted step):
// it returns 1 when it did, 0 to leave the frame to the pointer, -1 to stop
// with status 2.
int RunUiDemoWindow(const UiDemoWindowOptions& options, const std::function<bool(Engine::World&)>& build,
                    const std::function<int(Engine::World&, int frame, int framebufferHeight)>& beforeFrame);

}  // namespace Platform
