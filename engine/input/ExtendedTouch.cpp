/*
 * Counts the users of extended touch and hands out the current touchscreen's touches only while
 * that count is above zero.
 */
#include "engine/input/ExtendedTouch.h"

#include "engine/input/Devices.h"

namespace Engine {
namespace {

int g_users = 0;

}  // namespace

void ExtendedTouch::Enable() { ++g_users; }

void ExtendedTouch::Disable() {
    // Stops at zero, so a surplus Disable cannot swallow a later Enable.
    if (g_users > 0) --g_users;
}

bool ExtendedTouch::enabled() { return g_users > 0; }

const std::vector<Touch>& ExtendedTouch::activeTouches() {
    static const std::vector<Touch> none;
    if (!enabled()) return none;
    Touchscreen* ts = Devices::touchscreen();
    return ts ? ts->touches() : none;
}

void ExtendedTouch::Reset() { g_users = 0; }

}  // namespace Engine
