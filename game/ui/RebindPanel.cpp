/*
 * Lets the player give each command another key or pad button. BeginKey or BeginPad starts a wait,
 * Update looks for the next press in a later frame, Assign changes the bindings in memory, and
 * Store saves them, tells the running shortcuts and redraws the rows. At most one of the two waits
 * is set at a time, and OnEnable loads the stored bindings again each time the panel is shown.
 */
#include "game/ui/RebindPanel.h"

#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "game/input/GameplayShortcuts.h"

namespace Ashgrove::Level::UI {

using Ashgrove::Core::ControlBindings;
using Ashgrove::Core::ControlCommand;

namespace {
const Engine::Color kNormal(1.f, 0.95f, 0.86f, 1.f), kClash(1.f, 0.45f, 0.35f, 1.f), kWaiting(1.f, 0.80f, 0.34f, 1.f);

// Assign refuses these keys for every command, so a rebind cannot take them from the menus.
bool KeptForMenus(const std::string& key) {
    return key == "escape" || key == "enter" || key == "f1" || key == "f11" || key == "f12";
}
}  // namespace

// The names are passed to Gamepad::Button as they stand, and their order decides which button is
// taken when two go down in the same frame.
const std::vector<std::string>& RebindPanel::PadButtons() {
    static const std::vector<std::string> names = {"buttonSouth",  "buttonEast",    "buttonWest",     "buttonNorth",
                                                   "select",       "leftShoulder",  "rightShoulder",  "leftStickPress",
                                                   "rightStickPress"};
    return names;
}

// Changes only the bindings passed in and saves nothing. The returned text describes a refusal as
// well as a success, so a caller that must tell them apart has to look at the bindings afterwards,
// as Update does for keys. The pad branch refuses nothing.
std::string RebindPanel::Assign(ControlBindings& b, ControlCommand command, const std::string& control, bool pad) {
    const std::string name = ControlBindings::Caption(command);
    if (pad) {
        // Read before any write, because a swap gives this button to the other command. If one
        // command has buttonSouth and another buttonEast, assigning buttonEast to the first leaves
        // the second with buttonSouth.
        const std::string old = b.Get(command).pad;
        for (int i = 0; i < Ashgrove::Core::kControlCommandCount; ++i) {
            auto other = static_cast<ControlCommand>(i);
            if (other != command && b.Get(other).pad == control) {
                b.SetPad(other, old);
                b.SetPad(command, control);
                return ControlBindings::PadCaption(control) + " was " + ControlBindings::Caption(other) +
                       "'s button; the two swapped";
            }
        }
        b.SetPad(command, control);
        return name + ": " + ControlBindings::PadCaption(control);
    }
    if (KeptForMenus(control)) return ControlBindings::KeyCaption(control) + " is kept for the menus";
    // Keys fixed to another command cannot change hands, so they are refused before the swap is
    // considered. The command's own fixed keys are not checked.
    for (int i = 0; i < Ashgrove::Core::kControlCommandCount; ++i) {
        auto other = static_cast<ControlCommand>(i);
        if (other == command) continue;
        for (const std::string& fixed : ControlBindings::FixedKeys(other))
            if (fixed == control)
                return ControlBindings::KeyCaption(control) + " always means " + ControlBindings::Caption(other);
    }
    // The former key goes to the present owner of the new one, so neither command is left without
    // a key by the exchange.
    const std::string old = b.Get(command).key;
    if (auto owner = b.KeyOwner(control, command)) {
        b.SetKey(*owner, old);
        b.SetKey(command, control);
        return ControlBindings::KeyCaption(control) + " was " + ControlBindings::Caption(*owner) + "'s key; " +
               ControlBindings::Caption(*owner) + " now has " + ControlBindings::KeyCaption(old);
    }
    b.SetKey(command, control);
    return name + ": " + ControlBindings::KeyCaption(control);
}

void RebindPanel::OnEnable() {
    _bindings = ControlBindings::Load();
    _waitKey.reset();
    _waitPad.reset();
    if (status) status->SetText("Choose a control, then press the new key or button");
    Refresh();
}

// Ends an open wait, so that waiting() does not stay true for a hidden panel.
void RebindPanel::OnDisable() {
    _waitKey.reset();
    _waitPad.reset();
}

void RebindPanel::BeginKey(ControlCommand command) {
    _waitPad.reset();
    _waitKey = command;
    // Update ignores this frame, so the press that chose the row is not taken as the new key: a
    // wait begun in frame 100 reads input from frame 101 on.
    _waitSince = Engine::Time::frameCount();
    if (status) status->SetText(std::string("Press a key for ") + ControlBindings::Caption(command) + " (Esc keeps it)");
    Refresh();
}

void RebindPanel::BeginPad(ControlCommand command) {
    _waitKey.reset();
    _waitPad = command;
    _waitSince = Engine::Time::frameCount();
    if (status)
        status->SetText(std::string("Press a pad button for ") + ControlBindings::Caption(command) + " (Esc keeps it)");
    Refresh();
}

void RebindPanel::ResetToDefaults() {
    _bindings.ResetToDefaults();
    _waitKey.reset();
    _waitPad.reset();
    Store("Every control is back to its default");
}

// Saving comes before ReloadBindings, which is handed no bindings of its own. Callers clear the
// wait first, since Refresh would otherwise draw the row as still waiting.
void RebindPanel::Store(const std::string& message) {
    _bindings.Save();
    if (auto* shortcuts = Ashgrove::Core::GameplayShortcuts::Get.get()) shortcuts->ReloadBindings();
    if (status) status->SetText(message);
    Refresh();
}

void RebindPanel::Update() {
    if (!waiting() || Engine::Time::frameCount() <= _waitSince) return;
    // Tested ahead of the key loop, so Escape cancels either kind of wait and never reaches Assign
    // from here.
    if (Engine::Input::GetKeyDown("escape")) {
        _waitKey.reset();
        _waitPad.reset();
        if (status) status->SetText("Nothing changed");
        Refresh();
        return;
    }
    if (_waitKey) {
        for (std::string_view key : Engine::Keyboard::KeyNames())
            if (Engine::Input::GetKeyDown(key)) {
                const ControlCommand command = *_waitKey;
                const std::string message = Assign(_bindings, command, std::string(key), false);
                // A refusal leaves the old key in place, so this comparison tells whether the
                // press was accepted. Pressing the key the command already has normally passes as
                // well and ends the wait.
                if (_bindings.Get(command).key == key) {
                    _waitKey.reset();
                    Store(message);
                } else if (status) {
                    status->SetText(message);  // still waiting for a usable key
                }
                // One press is handled per frame, even if several keys went down together.
                return;
            }
    }
    if (_waitPad) {
        // Without a gamepad the wait simply stays open until one is there and a listed button is
        // pressed, or Escape ends it.
        if (Engine::Gamepad* pad = Engine::Devices::gamepad())
            for (const std::string& name : PadButtons())
                if (Engine::ButtonControl* b = pad->Button(name); b && b->wasPressedThisFrame()) {
                    const ControlCommand command = *_waitPad;
                    // The command is copied out first, because resetting the optional destroys the
                    // value that Assign still needs.
                    _waitPad.reset();
                    Store(Assign(_bindings, command, name, true));
                    return;
                }
    }
}

void RebindPanel::Refresh() {
    for (const Row& row : rows) {
        // A conflict is looked up per command, not per device, so it colours both texts of the
        // row. The waiting colour takes precedence over it.
        const bool clash = !_bindings.Conflicts(row.command).empty();
        if (row.keyText) {
            const bool mine = _waitKey && *_waitKey == row.command;
            row.keyText->SetText(mine ? "..." : ControlBindings::KeyCaption(_bindings.Get(row.command).key));
            row.keyText->color = mine ? kWaiting : clash ? kClash : kNormal;
        }
        if (row.padText) {
            const bool mine = _waitPad && *_waitPad == row.command;
            row.padText->SetText(mine ? "..." : ControlBindings::PadCaption(_bindings.Get(row.command).pad));
            row.padText->color = mine ? kWaiting : clash ? kClash : kNormal;
        }
    }
}

}  // namespace Ashgrove::Level::UI
