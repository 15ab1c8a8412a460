/*
 * Parses scripted key presses and plays them into SDL's event queue. The constructor orders
 * presses by start time, so Pump only moves an index forward. Each press it starts leaves a
 * pending release, which a later Pump sends once its time has come.
 */
#include "platform/host/ScriptedInput.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Platform {
namespace {

// The whole text must be a finite number from zero up: "1.5s", "-1", "inf" and an empty string all
// fail.
bool ParseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out) && out >= 0.0;
}

void Push(SDL_Window* window, int scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window ? SDL_GetWindowID(window) : 0;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = 0;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    e.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    SDL_PushEvent(&e);
}

}  // namespace

bool IsKeyName(const std::string& name) { return SDL_GetScancodeFromName(name.c_str()) != SDL_SCANCODE_UNKNOWN; }

bool ParseScriptedKey(const std::string& text, ScriptedKey& out) {
    size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0) return false;
    out.key = text.substr(0, at);
    std::string when = text.substr(at + 1);
    out.hold = 0.1;
    if (size_t plus = when.find('+'); plus != std::string::npos) {
        if (!ParseSeconds(when.substr(plus + 1), out.hold)) return false;
        when = when.substr(0, plus);
    }
    return ParseSeconds(when, out.at) && IsKeyName(out.key);
}

ScriptedInput::ScriptedInput(std::vector<ScriptedKey> keys) : downs_(std::move(keys)) {
    std::stable_sort(downs_.begin(), downs_.end(), [](const ScriptedKey& a, const ScriptedKey& b) { return a.at < b.at; });
}

void ScriptedInput::Pump(double now, SDL_Window* window) {
    // Ups first: a key held to the moment it is pressed again comes up before.
    for (auto it = ups_.begin(); it != ups_.end();) {
        if (it->at <= now) {
            Push(window, it->scancode, false);
            it = ups_.erase(it);
        } else {
            ++it;
        }
    }
    while (next_ < downs_.size() && downs_[next_].at <= now) {
        // The release counts from the scheduled time, not from now. Even with a zero hold it waits
        // for the next Pump, as releases were handled above.
        const ScriptedKey& k = downs_[next_++];
        int scancode = SDL_GetScancodeFromName(k.key.c_str());
        Push(window, scancode, true);
        ups_.push_back({k.at + k.hold, scancode});
    }
}

}  // namespace Platform
