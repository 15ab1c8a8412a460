#pragma once
// An action set: maps of actions with their bindings, and control schemes,
// built from a JSON description:
// {"name": "...",
//  "maps": [{"name": "...",
//            "actions": [{"name": "...", "type": "Value"|"Button"|"PassThrough",
//                         "expectedControlType": "", "processors": "", "interactions": ""}],
//            "bindings": [{"name": "", "path": "<Keyboard>/w", "interactions": "", "processors": "",
//                          "groups": "A;B", "action": "...", "isComposite": false,
//                          "isPartOfComposite": false}]}],
//  "controlSchemes": [{"name": "...", "bindingGroup": "...",
//                      "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}]}]}
// A composite binding names its type in "path" ("2DVector", "2DVector(mode=1)")
// and is followed by its parts. A set is created disabled. A set that may be
// thrown away by one of its own listeners goes through InputRuntime::Retire.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionMap.h"

namespace Engine {

class InputActionAsset {
public:
    explicit InputActionAsset(std::string name = {});
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // Throws std::runtime_error on a description that is not valid.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view text);

    const std::string& name() const { return name_; }
    InputActionMap& AddActionMap(std::string name);
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    InputActionMap* FindActionMap(std::string_view name) const;
    // Throws std::runtime_error when there is no such map.
    InputActionMap& FindActionMapOrThrow(std::string_view name) const;
    // "Map/Action" (map names may hold '/' themselves) or an action name alone.
    InputAction* FindAction(std::string_view nameOrPath) const;
    // Every action of every map, in order.
    std::vector<InputAction*> actions() const;
    bool Contains(const InputAction* action) const;

    void Enable();
    void Disable();
    // Any map of the set is enabled.
    bool enabled() const;

    // Only bindings in one of the mask's groups are live while a mask is set.
    const std::optional<InputBinding>& bindingMask() const { return bindingMask_; }
    void bindingMask(std::optional<InputBinding> mask) {
        bindingMask_ = std::move(mask);
        ++bindingMaskVersion_;
    }
    bool BindingPassesMask(const InputBinding& binding) const;
    // Bumped whenever the mask is set, so bindings can keep their answer.
    uint64_t bindingMaskVersion() const { return bindingMaskVersion_; }

    // Only these devices feed the set while a list is set. Devices that have
    // gone away drop out of the list.
    std::optional<std::vector<InputDevice*>> devices() const;
    void devices(const std::optional<std::vector<InputDevice*>>& list);
    bool UsesDevice(const InputDevice& device) const;

    std::vector<InputControlScheme>& controlSchemes() { return schemes_; }
    const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }
    // -1 when there is no scheme of that name.
    int FindControlSchemeIndex(std::string_view name) const;

    // False once the set has been thrown away (it may still be in memory
    // until the current input step ends).
    bool alive() const { return *alive_; }

private:
    friend class InputRuntime;
    void Evaluate(double time, const std::shared_ptr<bool>& alive);

    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> schemes_;
    std::optional<InputBinding> bindingMask_;
    uint64_t bindingMaskVersion_ = 1;
    std::optional<std::vector<int>> deviceIds_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Engine
