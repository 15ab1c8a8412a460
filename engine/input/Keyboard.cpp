/*
 * Keeps one button per key in a vector that follows the order of the key name table, so an index
 * found by name addresses the same key on every keyboard. KeyIndex, and through it Key and SetKey,
 * accepts aliases, while ResolveControl matches table names and "anyKey" alone. Both ignore case
 * and search the table from the start, but a reader for a single key keeps the index and does not
 * search again.
 */
#include "engine/input/Keyboard.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace Engine {
namespace {

std::vector<std::string_view> BuildKeyNames() {
    // The position in this list is the key's index: "space" is 0, "a" is 14, "1" is 40, and "0",
    // which follows "9", is 49, so a digit's index is not that of "0" plus the digit. The views
    // point at string literals, which live as long as the program.
    std::vector<std::string_view> names = {
        "space", "enter", "tab", "backquote", "quote", "semicolon", "comma", "period", "slash", "backslash",
        "leftBracket", "rightBracket", "minus", "equals",
        "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
        "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
        "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
        "leftShift", "rightShift", "leftAlt", "rightAlt", "leftCtrl", "rightCtrl", "leftMeta", "rightMeta",
        "contextMenu", "escape", "leftArrow", "rightArrow", "upArrow", "downArrow", "backspace", "pageDown",
        "pageUp", "home", "end", "insert", "delete", "capsLock", "numLock", "printScreen", "scrollLock", "pause",
        "numpadEnter", "numpadDivide", "numpadMultiply", "numpadPlus", "numpadMinus", "numpadPeriod",
        "numpadEquals", "numpad0", "numpad1", "numpad2", "numpad3", "numpad4", "numpad5", "numpad6", "numpad7",
        "numpad8", "numpad9",
        "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
    return names;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower needs a value that fits an unsigned char, so the parameter type keeps bytes
    // above 127 from arriving as negative numbers.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Older key names that code written against simple key queries uses.
const std::vector<std::pair<std::string_view, std::string_view>>& Aliases() {
    static const std::vector<std::pair<std::string_view, std::string_view>> aliases = {
        {"return", "enter"},        {"up", "upArrow"},          {"down", "downArrow"},
        {"left", "leftArrow"},      {"right", "rightArrow"},    {"left shift", "leftShift"},
        {"right shift", "rightShift"}, {"left ctrl", "leftCtrl"}, {"right ctrl", "rightCtrl"},
        {"left alt", "leftAlt"},    {"right alt", "rightAlt"},  {"esc", "escape"},
        {"digit0", "0"}, {"digit1", "1"}, {"digit2", "2"}, {"digit3", "3"}, {"digit4", "4"},
        {"digit5", "5"}, {"digit6", "6"}, {"digit7", "7"}, {"digit8", "8"}, {"digit9", "9"},
        {"alpha0", "0"}, {"alpha1", "1"}, {"alpha2", "2"}, {"alpha3", "3"}, {"alpha4", "4"},
        {"alpha5", "5"}, {"alpha6", "6"}, {"alpha7", "7"}, {"alpha8", "8"}, {"alpha9", "9"},
        {"[enter]", "numpadEnter"}, {"page up", "pageUp"}, {"page down", "pageDown"}};
    return aliases;
}

}  // namespace

const std::vector<std::string_view>& Keyboard::KeyNames() {
    static const std::vector<std::string_view> names = BuildKeyNames();
    return names;
}

std::optional<size_t> Keyboard::KeyIndex(std::string_view name) {
    const auto& names = KeyNames();
    std::string lower = Lower(name);
    // Aliases are compared as written with the lowered input, so a new one must be in lower case
    // or it can never match. "Return" becomes "return", then "enter", and ends at index 1.
    for (auto& [alias, key] : Aliases())
        if (lower == alias) lower = Lower(key);
    for (size_t i = 0; i < names.size(); ++i)
        if (Lower(names[i]) == lower) return i;
    return std::nullopt;
}

// The vector is sized once here and not resized afterwards, so pointers handed out by Key stay
// good while the keyboard lives, and an index from KeyIndex is in range.
Keyboard::Keyboard(std::string name) : InputDevice(DeviceKind::Keyboard, std::move(name)), keys_(KeyNames().size()) {}

ButtonControl* Keyboard::Key(std::string_view name) {
    auto i = KeyIndex(name);
    return i ? &keys_[*i] : nullptr;
}

const ButtonControl* Keyboard::Key(std::string_view name) const {
    auto i = KeyIndex(name);
    return i ? &keys_[*i] : nullptr;
}

bool Keyboard::SetKey(std::string_view name, bool down) {
    ButtonControl* key = Key(name);
    if (!key) return false;
    key->Set(down);
    return true;
}

bool Keyboard::anyKeyPressed() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonControl& k) { return k.isPressed(); });
}

bool Keyboard::anyKeyPressedThisFrame() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonControl& k) { return k.wasPressedThisFrame(); });
}

void Keyboard::Swap() {
    for (auto& k : keys_) k.Swap();
}

void Keyboard::Reset() {
    for (auto& k : keys_) k.Reset();
}

ControlReader Keyboard::ResolveControl(std::string_view control) {
    // "anyKey" is not in the name table, so it gets its own reader, which scans all the keys at
    // each read.
    if (Lower(control) == "anykey")
        return [](const InputDevice& d) {
            return ControlValue::Scalar(static_cast<const Keyboard&>(d).anyKeyPressed() ? 1.f : 0.f);
        };
    // Binding paths use the key names themselves, never the older aliases.
    const auto& names = KeyNames();
    // "upArrow" resolves here, but "up" falls through to the null reader although KeyIndex takes
    // both.
    for (size_t i = 0; i < names.size(); ++i)
        if (Lower(names[i]) == Lower(control))
            return [i](const InputDevice& d) {
                return ControlValue::Scalar(static_cast<const Keyboard&>(d).KeyAt(i).value());
            };
    return nullptr;
}

}  // namespace Engine
