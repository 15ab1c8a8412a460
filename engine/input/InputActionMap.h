#pragma once
// A named list of actions and the bindings that feed them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace Engine {

class InputActionMap {
public:
    InputActionMap(InputActionAsset& asset, std::string name);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    InputActionAsset& asset() const { return *asset_; }

    InputAction& AddAction(std::string name, InputActionType type, std::string expectedControlType = {},
                           std::string processors = {}, std::string interactions = {});
    // Composites come first, followed by their parts (isPartOfComposite).
    void AddBinding(InputBinding binding);
    // Turns the bindings into readers of device controls; called once after
    // all bindings are in.
    void ResolveBindings();

    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }

    // Any action of the map is enabled.
    bool enabled() const;
    void Enable();
    void Disable();

private:
    InputActionAsset* asset_;
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
};

}  // namespace Engine
