/*
 * Holds one key and one pad button per command, and turns that table into JSON text and back. Load
 * reads the stored text through FromJson, which starts from the defaults and replaces just the
 * entries that pass its checks; Save writes the whole table through ToJson. The setters take what
 * they are given, so a caller that rebinds a control asks KeyOwner, PadOwner or Conflicts to learn
 * about clashes. The command's number is the index into the table and both name lists, so these
 * must keep the order of the enum.
 */
#include "game/input/ControlBindings.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/settings/PlayerPrefs.h"

namespace Ashgrove::Core {

namespace {

// The rows follow ControlCommand: row 4, "z" and "buttonWest", belongs to Undo. A new command
// needs its row here and its text at the same place in both lists below; a missing row would
// silently give it an empty binding.
const std::array<ControlBinding, kControlCommandCount>& DefaultTable() {
    static const std::array<ControlBinding, kControlCommandCount> table = {{
        {"w", ""},  // the d-pad and stick always move; a pad button is optional
        {"s", ""},
        {"a", ""},
        {"d", ""},
        {"z", "buttonWest"},
        {"r", "select"},
        {"h", "buttonNorth"},
        {"p", ""},  // Escape and the pad's Start always pause
        {"tab", "leftShoulder"},  // the north button is the hint's
    }};
    return table;
}

// These are the member names in the stored JSON. Renaming one makes FromJson pass over the entry
// already stored under the old name, and the player's choice for that command falls back to the
// default.
constexpr const char* kNames[] = {"MoveUp", "MoveDown", "MoveLeft", "MoveRight", "Undo", "Restart", "Hint", "Pause", "Overview"};
constexpr const char* kCaptions[] = {"Move up", "Move down", "Move left", "Move right",
                                     "Undo",    "Restart",   "Hint",      "Pause",
                                     "Overview"};

// Keys that menus or the window keep for themselves.
bool Reserved(std::string_view key) {
    // FromJson refuses these even though they may be real keys: a stored "f1" for Hint is reported
    // as a problem and Hint stays on "h".
    return key == "escape" || key == "enter" || key == "f1" || key == "f11" || key == "f12";
}

}  // namespace

ControlBindings::ControlBindings() : _bindings(DefaultTable()) {}

// The command must be a real one here and in the other lookups by index; Count lies one past the
// end of the table.
const ControlBinding& ControlBindings::Default(ControlCommand c) { return DefaultTable()[Index(c)]; }

void ControlBindings::ResetToDefaults() { _bindings = DefaultTable(); }

std::vector<std::string> ControlBindings::FixedKeys(ControlCommand c) {
    switch (c) {
        case ControlCommand::MoveUp: return {"upArrow"};
        case ControlCommand::MoveDown: return {"downArrow"};
        case ControlCommand::MoveLeft: return {"leftArrow"};
        case ControlCommand::MoveRight: return {"rightArrow"};
        case ControlCommand::Undo: return {"backspace"};
        case ControlCommand::Pause: return {"escape"};
        case ControlCommand::Overview: return {"space"};
        default: return {};
    }
}

// Finds the first owner in enum order. An empty name has no owner, because several commands may go
// without a pad button at once.
std::optional<ControlCommand> ControlBindings::PadOwner(std::string_view pad, ControlCommand except) const {
    for (int i = 0; i < kControlCommandCount; ++i) {
        auto c = static_cast<ControlCommand>(i);
        if (c != except && !pad.empty() && _bindings[i].pad == pad) return c;
    }
    return std::nullopt;
}

// Looks at fixed keys as well as chosen ones: with the defaults, "backspace" asked on behalf of
// Hint gives Undo, although Undo's chosen key is "z". Asking for "z" with Undo as the exception
// gives nothing, so a command does not block its own key.
std::optional<ControlCommand> ControlBindings::KeyOwner(std::string_view key, ControlCommand except) const {
    for (int i = 0; i < kControlCommandCount; ++i) {
        auto c = static_cast<ControlCommand>(i);
        if (c == except) continue;
        if (_bindings[i].key == key) return c;
        for (const std::string& fixed : FixedKeys(c))
            if (fixed == key) return c;
    }
    return std::nullopt;
}

// Unlike the two owner lookups, this gathers all clashing commands, each listed once even when
// both key and pad button collide. With Hint moved to "z", the result for Hint is Undo.
std::vector<ControlCommand> ControlBindings::Conflicts(ControlCommand c) const {
    std::vector<ControlCommand> out;
    const ControlBinding& mine = Get(c);
    for (int i = 0; i < kControlCommandCount; ++i) {
        auto other = static_cast<ControlCommand>(i);
        if (other == c) continue;
        const ControlBinding& theirs = _bindings[i];
        bool clash = !mine.key.empty() && theirs.key == mine.key;
        // Needs no test for an empty key of ours, since no fixed key is empty.
        for (const std::string& fixed : FixedKeys(other)) clash = clash || fixed == mine.key;
        clash = clash || (!mine.pad.empty() && theirs.pad == mine.pad);
        if (clash) out.push_back(other);
    }
    return out;
}

std::string ControlBindings::ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    // Writes every command, those still on their defaults too. A player who has saved once
    // therefore keeps these values even if the default table changes later.
    for (int i = 0; i < kControlCommandCount; ++i) j[kNames[i]] = {{"key", _bindings[i].key}, {"pad", _bindings[i].pad}};
    return j.dump();
}

// Key and pad button are judged apart, so a bad pad name does not cost the player a good key.
// Clashes are not checked: two commands can come back with the same key, which Conflicts will
// show.
ControlBindings ControlBindings::FromJson(std::string_view text, std::vector<std::string>& problems) {
    ControlBindings out;
    // The last argument turns exceptions off; broken text comes back as a discarded value, which
    // the next test catches.
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problems.push_back("the bindings are not a JSON object");
        return out;
    }
    for (int i = 0; i < kControlCommandCount; ++i) {
        auto it = j.find(kNames[i]);
        // A command absent from the text keeps its default without being reported, so text stored
        // before a command was added still loads quietly.
        if (it == j.end()) continue;
        if (!it->is_object()) {
            problems.push_back(std::string(kNames[i]) + " is not an object");
            continue;
        }
        if (auto key = it->find("key"); key != it->end()) {
            // The type test must come first, because get<std::string>() throws on a value that is
            // not a string.
            if (key->is_string() && IsKnownKey(key->get<std::string>()) && !Reserved(key->get<std::string>()))
                out._bindings[i].key = key->get<std::string>();
            else
                problems.push_back(std::string(kNames[i]) + " names no usable key");
        }
        if (auto pad = it->find("pad"); pad != it->end()) {
            // An empty name is valid here: ToJson writes it for a command without a pad button,
            // and it must survive the way back.
            if (pad->is_string() && (pad->get<std::string>().empty() || IsKnownPad(pad->get<std::string>())))
                out._bindings[i].pad = pad->get<std::string>();
            else
                problems.push_back(std::string(kNames[i]) + " names no pad button");
        }
    }
    return out;
}

ControlBindings ControlBindings::Load() {
    std::string text = Engine::PlayerPrefs::GetString(kSettingsKey, "");
    // Nothing stored is the normal first run, so it gives the defaults without a warning.
    if (text.empty()) return {};
    std::vector<std::string> problems;
    ControlBindings out = FromJson(text, problems);
    // Load does not write the repaired table back; the faulty text stays in the settings until
    // Save replaces it.
    for (const std::string& p : problems) Engine::Log::Warning("Stored key bindings: " + p + "; the default is used");
    return out;
}

void ControlBindings::Save() const { Engine::PlayerPrefs::SetString(kSettingsKey, ToJson()); }

const char* ControlBindings::Name(ControlCommand c) { return kNames[Index(c)]; }
const char* ControlBindings::Caption(ControlCommand c) { return kCaptions[Index(c)]; }

bool ControlBindings::IsKnownKey(std::string_view key) {
    const auto& names = Engine::Keyboard::KeyNames();
    return std::find(names.begin(), names.end(), key) != names.end();
}

bool ControlBindings::IsKnownPad(std::string_view pad) {
    // A fresh Gamepad is asked for the name, so the check works with no pad connected.
    Engine::Gamepad probe;
    return probe.Button(pad) != nullptr;
}

std::string ControlBindings::KeyCaption(std::string_view key) {
    static const std::pair<std::string_view, std::string_view> names[] = {
        {"upArrow", "\xE2\x86\x91"}, {"downArrow", "\xE2\x86\x93"}, {"leftArrow", "\xE2\x86\x90"},
        {"rightArrow", "\xE2\x86\x92"}, {"backspace", "Backspace"}, {"escape", "Esc"}, {"space", "Space"},
        {"enter", "Enter"}, {"tab", "Tab"}};
    for (auto [name, caption] : names)
        if (name == key) return std::string(caption);
    if (key.empty()) return "-";
    // A key without its own caption gets its first letter raised: "w" becomes "W" and "f5" becomes
    // "F5". The cast to unsigned char is needed because toupper is undefined for negative values.
    std::string out(key);
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string ControlBindings::PadCaption(std::string_view pad) {
    static const std::pair<std::string_view, std::string_view> names[] = {
        {"buttonSouth", "A"}, {"buttonEast", "B"}, {"buttonWest", "X"}, {"buttonNorth", "Y"},
        {"start", "Start"}, {"select", "Back"}, {"leftShoulder", "LB"}, {"rightShoulder", "RB"},
        {"leftStickPress", "L3"}, {"rightStickPress", "R3"}, {"dpad/up", "D-pad up"}, {"dpad/down", "D-pad down"},
        {"dpad/left", "D-pad left"}, {"dpad/right", "D-pad right"}};
    for (auto [name, caption] : names)
        if (name == pad) return std::string(caption);
    // Unlisted names are shown unchanged, without the capital that KeyCaption gives.
    return pad.empty() ? "-" : std::string(pad);
}

}  // namespace Ashgrove::Core
