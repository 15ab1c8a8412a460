/*
 * Turns the text of a script into events in order of time, and carries out one event at a time on
 * the engine's input devices. ParseScript checks words, names and numbers up front; the first bad
 * line sets the error and yields no events at all, so a run never starts on half a script.
 * ApplyEvent does not look at an event's time, so its caller must decide when each is due. Devices
 * are added when an event first needs them.
 */
#include "SimScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/input/Devices.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Joystick.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Touchscreen.h"
#include "tools/cli/NumberArgs.h"

namespace {

bool Number(const std::string& text, double& out) { return Cli::ParseNumber(text, out); }

// The type of the output picks the reading: an int here for touch IDs, a double in Number for
// times and coordinates.
bool Whole(const std::string& text, int& out) { return Cli::ParseNumber(text, out); }

// Reads two neighbouring words as X and Y. The size test comes first so that neither index runs
// past the end, and the output is left alone on failure. For "1.5 touch begin 0 400 300" and
// position 4 the result is (400, 300).
bool Pair(const std::vector<std::string>& w, size_t at, Engine::Vector2& out) {
    double x = 0, y = 0;
    if (w.size() < at + 2 || !Number(w[at], x) || !Number(w[at + 1], y)) return false;
    out = Engine::Vector2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

}  // namespace

std::optional<std::vector<SimEvent>> ParseScript(const std::string& text, std::string& error) {
    std::vector<SimEvent> events;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // file.
        ++number;
        // The comment goes before the line is split, so a "#" ends the line even in the middle of
        // a word.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        // Returning the empty result through this helper sets the message and ends the parse in
        // one statement.
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        SimEvent e;
        e.line = number;
        // A time past the limit (or not a number at all: nan, inf) would
        // keep the run waiting for ever.
        if (!Number(w[0], e.time) || !std::isfinite(e.time) || e.time < 0 || e.time > kMaxScriptSeconds)
            return bad("starts with a time in seconds from 0 to " + std::to_string(static_cast<long>(kMaxScriptSeconds)) +
                       ", not \"" + w[0] + "\"");
        if (w.size() < 2) return bad("names no device");
        const std::string& device = w[1];
        if (device == "key") {
            if (w.size() != 4 || (w[2] != "down" && w[2] != "up")) return bad("reads \"key down NAME\" or \"key up NAME\"");
            if (!Engine::Keyboard::KeyIndex(w[3])) return bad("\"" + w[3] + "\" is no key");
            e.kind = w[2] == "down" ? SimEvent::Kind::KeyDown : SimEvent::Kind::KeyUp;
            e.name = w[3];
        } else if (device == "pad" && w.size() >= 3 && w[2] == "button") {
            if (w.size() != 5 || (w[4] != "down" && w[4] != "up")) return bad("reads \"pad button NAME down|up\"");
            // A local gamepad answers whether the name exists, so checking a script adds no device
            // to the running engine.
            Engine::Gamepad probe;
            if (!probe.Button(w[3])) return bad("\"" + w[3] + "\" is no gamepad button");
            e.kind = SimEvent::Kind::PadButton;
            e.name = w[3];
            e.down = w[4] == "down";
        } else if (device == "pad" && w.size() >= 3 && w[2] == "stick") {
            // The count is tested before Pair reads words 4 and 5. How far the stick is pushed is
            // not limited here.
            if (w.size() != 6 || (w[3] != "left" && w[3] != "right") || !Pair(w, 4, e.value))
                return bad("reads \"pad stick left|right X Y\"");
            e.kind = SimEvent::Kind::PadStick;
            e.name = w[3];
        } else if (device == "joy") {
            if (w.size() != 5 || w[2] != "stick" || !Pair(w, 3, e.value)) return bad("reads \"joy stick X Y\"");
            e.kind = SimEvent::Kind::JoyStick;
        } else if (device == "touch") {
            // The ID stands in the same place for every touch action, so it is read once before
            // the action is looked at.
            if (w.size() < 4 || !Whole(w[3], e.id)) return bad("reads \"touch begin|move|end|cancel ID ...\"");
            const std::string& what = w[2];
            if (what == "begin" || what == "move") {
                if (w.size() != 6 || !Pair(w, 4, e.value)) return bad("reads \"touch " + what + " ID X Y\"");
                e.kind = what == "begin" ? SimEvent::Kind::TouchBegin : SimEvent::Kind::TouchMove;
                e.hasValue = true;
            } else if (what == "end") {
                // "2 touch end 0" has four words and lifts the finger without a position; with X
                // and Y there are six. Five words, a lone X, are refused. The hasValue flag
                // carries the difference to ApplyEvent.
                if (w.size() == 6) {
                    if (!Pair(w, 4, e.value)) return bad("reads \"touch end ID [X Y]\"");
                    e.hasValue = true;
                } else if (w.size() != 4) {
                    return bad("reads \"touch end ID [X Y]\"");
                }
                e.kind = SimEvent::Kind::TouchEnd;
            } else if (what == "cancel" && w.size() == 4) {
                e.kind = SimEvent::Kind::TouchCancel;
            } else {
                return bad("reads \"touch begin|move|end|cancel ID ...\"");
            }
        } else {
            return bad("knows the devices key, pad, joy and touch, not \"" + device + "\"");
        }
        events.push_back(e);
    }
    // Lines may stand in any order of time. The sort must be stable: a "key down d" and a "key up
    // d" both at 1.0 keep their order in the file, while a plain sort could release the key before
    // pressing it.
    std::stable_sort(events.begin(), events.end(), [](const SimEvent& a, const SimEvent& b) { return a.time < b.time; });
    return events;
}

void ApplyEvent(const SimEvent& e) {
    using Engine::Devices;
    switch (e.kind) {
        case SimEvent::Kind::KeyDown:
        case SimEvent::Kind::KeyUp: {
            Engine::Keyboard* k = Devices::keyboard();
            // The device is added on the first event that needs it, so a script without key events
            // adds no keyboard here. The other devices follow the same pattern.
            if (!k) k = &Devices::AddKeyboard();
            k->SetKey(e.name, e.kind == SimEvent::Kind::KeyDown);
            break;
        }
        case SimEvent::Kind::PadButton:
        case SimEvent::Kind::PadStick: {
            Engine::Gamepad* g = Devices::gamepad();
            if (!g) g = &Devices::AddGamepad();
            if (e.kind == SimEvent::Kind::PadButton) {
                // The lookup can yield null for an unknown name; such an event is dropped. Names
                // from ParseScript have already passed the same lookup.
                if (auto* b = g->Button(e.name)) b->Set(e.down);
            } else {
                (e.name == "left" ? g->leftStick : g->rightStick).Set(e.value);
            }
            break;
        }
        case SimEvent::Kind::JoyStick: {
            Engine::Joystick* j = Devices::joystick();
            if (!j) j = &Devices::AddJoystick();
            j->stick.Set(e.value);
            break;
        }
        // The touch kinds share this branch. A new kind without a case of its own would also land
        // here, add a touchscreen and fall through to CancelTouch.
        default: {
            Engine::Touchscreen* t = Devices::touchscreen();
            if (!t) t = &Devices::AddTouchscreen();
            if (e.kind == SimEvent::Kind::TouchBegin)
                t->BeginTouch(e.id, e.value);
            else if (e.kind == SimEvent::Kind::TouchMove)
                t->MoveTouch(e.id, e.value);
            else if (e.kind == SimEvent::Kind::TouchEnd && e.hasValue)
                t->EndTouch(e.id, e.value);
            else if (e.kind == SimEvent::Kind::TouchEnd)
                t->EndTouch(e.id);
            else
                t->CancelTouch(e.id);
            break;
        }
    }
}
