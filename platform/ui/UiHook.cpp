/*
 * Keeps one process-wide UiRenderer behind two free functions. The first draw call builds it, and
 * later calls only draw. A failed start is remembered, so it is logged once and not tried again.
 */
#include "platform/ui/UiHook.h"

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerFromDevices.h"
#include "platform/ui/UiRenderer.h"

namespace Platform {

namespace {
UiRenderer* g_drawer = nullptr;
bool g_failed = false;
}  // namespace

void DrawWorldInterface(Engine::World& world, int width, int height) {
    if (!g_drawer && !g_failed) {
        g_drawer = new UiRenderer();
        if (!g_drawer->Init()) {
            Engine::Log::Warning("Interface drawing is off: " + g_drawer->lastError());
            delete g_drawer;
            g_drawer = nullptr;
            g_failed = true;
        }
        // Set even when the drawer failed, so pointers are still read.
        Engine::EventSystem::SetPointerSource(Engine::FillPointerInputFromDevices);
    }
    if (g_drawer) g_drawer->Draw(world, width, height);
}

void ReleaseInterfaceDrawer() {
    delete g_drawer;
    g_drawer = nullptr;
}

}  // namespace Platform
