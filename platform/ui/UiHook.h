#pragma once
// The interface as the window's host sees it: one call after the 3D pass.
// The first call creates the drawer (the OpenGL context must be current) and
// makes the event systems read pointers from the input devices, which the
// window's input pump fills. ReleaseInterfaceDrawer frees the drawer's GL
// objects and must run while the context is still current; a drawer never
// released is left to the process's end rather than freed without a context.
namespace Engine {
class World;
}

namespace Platform {

void DrawWorldInterface(Engine::World& world, int framebufferWidth, int framebufferHeight);
void ReleaseInterfaceDrawer();

}  // namespace Platform
