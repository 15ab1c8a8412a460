/*
 * Holds two process-wide flags, permission to quit and a pending request; withdrawing permission
 * later does not clear a request already made.
 */
#include "engine/core/Application.h"

namespace Engine::Application {

namespace {
#ifdef __EMSCRIPTEN__
bool g_canQuit = false;
#else
bool g_canQuit = true;
#endif
bool g_quitRequested = false;
}  // namespace

bool canQuit() { return g_canQuit; }
void SetCanQuit(bool can) { g_canQuit = can; }

void Quit() {
    if (g_canQuit) g_quitRequested = true;
}
bool quitRequested() { return g_quitRequested; }
void ClearQuitRequest() { g_quitRequested = false; }

}  // namespace Engine::Application
