/*
 * Turns the key and pad bindings into a multi-line text and puts it on the label whenever the
 * component is enabled. ListText works only from the bindings it is given, so the fresh load in
 * OnEnable is what brings a rebinding onto the panel.
 */
#include "game/ui/ControlsList.h"

namespace Ashgrove::Level::UI {

using Ashgrove::Core::ControlBindings;
using Ashgrove::Core::ControlCommand;

namespace {
std::string Keys(const ControlBindings& b, ControlCommand c) {
    std::string out = ControlBindings::KeyCaption(b.Get(c).key);
    for (const std::string& fixed : ControlBindings::FixedKeys(c)) out += ", " + ControlBindings::KeyCaption(fixed);
    return out;
}
}  // namespace

std::string ControlsList::ListText(const ControlBindings& b) {
    std::string moves;
    // The four captions run together without separators in this order, so keys W, A, S and D read
    // "WASD".
    for (ControlCommand c : {ControlCommand::MoveUp, ControlCommand::MoveLeft, ControlCommand::MoveDown,
                             ControlCommand::MoveRight})
        moves += ControlBindings::KeyCaption(b.Get(c).key);
    std::string text = "Move: " + moves + ", arrows / stick, swipe\n";
    text += "Walk back: the opposite move\n";
    for (ControlCommand c : {ControlCommand::Undo, ControlCommand::Restart, ControlCommand::Hint, ControlCommand::Pause,
                             ControlCommand::Overview}) {
        text += std::string(ControlBindings::Caption(c)) + ": " + Keys(b, c);
        // Pause is listed with a fixed "Start"; the other commands leave out the pad part when no
        // pad button is bound.
        if (c == ControlCommand::Pause)
            text += " / Start";
        else if (!b.Get(c).pad.empty())
            text += " / " + ControlBindings::PadCaption(b.Get(c).pad);
        text += "\n";
    }
    // Drops the newline after the last command, which would leave an empty line.
    text.pop_back();
    return text;
}

void ControlsList::OnEnable() {
    if (label) label->SetText(ListText(ControlBindings::Load()));
}

}  // namespace Ashgrove::Level::UI
