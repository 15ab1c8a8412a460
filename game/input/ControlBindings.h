#pragma once
// The player's choice of key and pad button for each gameplay command. Kept
// as a small JSON text in the stored settings ("Bindings"); the action sets
// are built from it when a level starts. A stored text that cannot be read,
// or that names a control no device has, falls back to the defaults for that
// command with a warning, so a bad file never leaves a command without a key.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ashgrove::Core {

enum class ControlCommand : int { MoveUp, MoveDown, MoveLeft, MoveRight, Undo, Restart, Hint, Pause, Overview, Count };

inline constexpr int kControlCommandCount = static_cast<int>(ControlCommand::Count);

struct ControlBinding {
    std::string key;  // a keyboard control name: "w", "z", "escape"
    std::string pad;  // a gamepad control name: "buttonWest", "dpad/up"; empty for none
    bool operator==(const ControlBinding&) const = default;
};

class ControlBindings {
public:
    static constexpr const char* kSettingsKey = "Bindings";

    ControlBindings();  // the defaults

    const ControlBinding& Get(ControlCommand c) const { return _bindings[Index(c)]; }
    void SetKey(ControlCommand c, std::string key) { _bindings[Index(c)].key = std::move(key); }
    void SetPad(ControlCommand c, std::string pad) { _bindings[Index(c)].pad = std::move(pad); }
    static const ControlBinding& Default(ControlCommand c);
    void ResetToDefaults();
    bool operator==(const ControlBindings&) const = default;

    // Keys that always work beside the chosen one (the arrow keys move,
    // Backspace undoes, Space shows the board); they cannot be taken by
    // another command.
    static std::vector<std::string> FixedKeys(ControlCommand c);

    // The other commands that share `c`'s key or pad button.
    std::vector<ControlCommand> Conflicts(ControlCommand c) const;
    // The command whose chosen pad button is `pad`, if any other than `except`.
    std::optional<ControlCommand> PadOwner(std::string_view pad, ControlCommand except) const;
    // The command that already uses `key` (chosen or fixed), if any other than `except`.
    std::optional<ControlCommand> KeyOwner(std::string_view key, ControlCommand except) const;

    std::string ToJson() const;
    // Entries that are missing or name no control keep their default; each
    // problem is added to `problems`.
    static ControlBindings FromJson(std::string_view text, std::vector<std::string>& problems);

    // The stored choice, or the defaults; a text that cannot be used is logged
    // and dropped.
    static ControlBindings Load();
    void Save() const;

    static const char* Name(ControlCommand c);   // "MoveUp", "Undo": the stored names
    static const char* Caption(ControlCommand c);  // "Move up", "Undo": what the player reads
    // What a key or pad control is called on screen: "W", "Backspace", "X button".
    static std::string KeyCaption(std::string_view key);
    static std::string PadCaption(std::string_view pad);
    static bool IsKnownKey(std::string_view key);
    static bool IsKnownPad(std::string_view pad);

private:
    static int Index(ControlCommand c) { return static_cast<int>(c); }
    std::array<ControlBinding, kControlCommandCount> _bindings;
};

}  // namespace Ashgrove::Core
