#pragma once
// A keyboard: one button per key, named as binding paths name them ("w",
// "upArrow", "space", "escape", "enter", "1", "f1", ...).
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/InputDevice.h"

namespace Engine {

class Keyboard : public InputDevice {
public:
    explicit Keyboard(std::string name = "Keyboard");

    // Every key name, in a fixed order.
    static const std::vector<std::string_view>& KeyNames();
    // The index of a key name; also takes the older names "return", "up",
    // "down", "left", "right", "left shift" and the like. Case is ignored.
    static std::optional<size_t> KeyIndex(std::string_view name);

    // Null for a name that is no key.
    ButtonControl* Key(std::string_view name);
    const ButtonControl* Key(std::string_view name) const;
    ButtonControl& KeyAt(size_t index) { return keys_[index]; }
    const ButtonControl& KeyAt(size_t index) const { return keys_[index]; }

    // Platform and test side; false when the name is no key.
    bool SetKey(std::string_view name, bool down);

    bool anyKeyPressed() const;
    bool anyKeyPressedThisFrame() const;

    void Swap() override;
    void Reset() override;
    bool AnyButtonPressed() const override { return anyKeyPressed(); }

    static ControlReader ResolveControl(std::string_view control);

private:
    std::vector<ButtonControl> keys_;
};

}  // namespace Engine
