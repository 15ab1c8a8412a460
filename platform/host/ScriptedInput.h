#pragma once
// Key presses played into the window at set moments of game time, as if a
// player had pressed them: they travel the same event queue as real ones.
// End-to-end tests and demo recordings drive the game with them.
#include <string>
#include <vector>

struct SDL_Window;

namespace Platform {

struct ScriptedKey {
    std::string key;      // a key name as SDL spells it: "Up", "W", "Return", "Escape"
    double at = 0.0;      // game seconds (real clock of the game) when it goes down
    double hold = 0.1;    // seconds until it comes up again
};

// Whether `name` names a key ("Up", "Left", "W", "Space"...), any case.
bool IsKeyName(const std::string& name);

// Parses "KEY@SECONDS" or "KEY@SECONDS+HOLD"; false when malformed.
bool ParseScriptedKey(const std::string& text, ScriptedKey& out);

class ScriptedInput {
public:
    explicit ScriptedInput(std::vector<ScriptedKey> keys);
    // Queues the downs and ups due by game time `now` for the window.
    void Pump(double now, SDL_Window* window);
    bool done() const { return next_ >= downs_.size() && ups_.empty(); }

private:
    struct Up {
        double at;
        int scancode;
    };
    std::vector<ScriptedKey> downs_;
    std::vector<Up> ups_;
    size_t next_ = 0;
};

}  // namespace Platform
