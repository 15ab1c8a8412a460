#pragma once
// The controls panel of the options: each command with its key and pad
// button; choosing one waits for the next key (or pad button) pressed and
// binds it. A key another command uses changes hands: the two commands swap,
// and the panel says so. Escape while waiting keeps the old key. Bindings are
// stored at once and the level's shortcuts take them straight away; the moves
// take them from the next level start.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/input/ControlBindings.h"

namespace Ashgrove::Level::UI {

class RebindPanel : public Engine::Component {
public:
    struct Row {
        Ashgrove::Core::ControlCommand command;
        Engine::Ref<Engine::Text> keyText;
        Engine::Ref<Engine::Text> padText;  // null where the pad button is fixed
    };
    // Editor-set.
    std::vector<Row> rows;
    Engine::Ref<Engine::Text> status;

    void BeginKey(Ashgrove::Core::ControlCommand command);
    void BeginPad(Ashgrove::Core::ControlCommand command);
    void ResetToDefaults();
    bool waiting() const { return _waitKey.has_value() || _waitPad.has_value(); }
    const Ashgrove::Core::ControlBindings& bindings() const { return _bindings; }

    // Binds `control` (a key, or a pad button when `pad`) to `command` in
    // `bindings` and says what happened; refused keys leave them unchanged.
    static std::string Assign(Ashgrove::Core::ControlBindings& bindings, Ashgrove::Core::ControlCommand command,
                              const std::string& control, bool pad);
    // Pad buttons the panel takes.
    static const std::vector<std::string>& PadButtons();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();
    void Store(const std::string& message);

    Ashgrove::Core::ControlBindings _bindings;
    std::optional<Ashgrove::Core::ControlCommand> _waitKey, _waitPad;
    uint64_t _waitSince = 0;
};

}  // namespace Ashgrove::Level::UI
