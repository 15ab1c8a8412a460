/*
 * Builds a set of action maps from JSON and then serves it: lookup by name, enabling, filtering by
 * binding group and device, and evaluation at the input step. Parsing adds a map's actions first,
 * then its bindings, and resolves them last, because bindings find their actions by name. A set
 * registers with InputRuntime on construction and unregisters on destruction. A listener may throw
 * the set away during evaluation, so a shared flag tells the running loop to stop.
 */
#include "engine/input/InputActionAsset.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/input/Devices.h"
#include "engine/input/InputRuntime.h"

namespace Engine {
namespace {

// A missing key and an explicit null both read as empty, so optional fields can be left out; a
// value of any other type throws instead of being converted.
std::string Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string("input description: \"") + key + "\" is not a text");
    return it->get<std::string>();
}

bool Flag(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw std::runtime_error(std::string("input description: \"") + key + "\" is not a bool");
    return it->get<bool>();
}

// An absent or null list yields one shared empty array, which lets callers loop without a check.
// Otherwise the reference points into the parsed document, which must outlive the loop.
const nlohmann::json& List(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (!it->is_array()) throw std::runtime_error(std::string("input description: \"") + key + "\" is not a list");
    return *it;
}

// Names match by exact case: an action without a type becomes a Value, while "button" throws.
InputActionType ParseType(const std::string& type) {
    if (type.empty() || type == "Value") return InputActionType::Value;
    if (type == "Button") return InputActionType::Button;
    if (type == "PassThrough") return InputActionType::PassThrough;
    throw std::runtime_error("input description: unknown action type \"" + type + "\"");
}

}  // namespace

InputActionAsset::InputActionAsset(std::string name) : name_(std::move(name)) { InputRuntime::Register(*this); }

InputActionAsset::~InputActionAsset() {
    *alive_ = false;
    InputRuntime::Unregister(*this);
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The library's exceptions derive from std::exception and not from std::runtime_error, so
        // they are turned into the type callers are promised.
        throw std::runtime_error(std::string("input description is no JSON: ") + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error("input description is not an object");
    // The set is registered from here on; a throw further down destroys it through the unique_ptr,
    // and its destructor unregisters it again.
    auto asset = std::make_unique<InputActionAsset>(Text(doc, "name"));
    for (auto& m : List(doc, "maps")) {
        if (!m.is_object()) throw std::runtime_error("input description: a map is not an object");
        InputActionMap& map = asset->AddActionMap(Text(m, "name"));
        for (auto& a : List(m, "actions")) {
            if (!a.is_object()) throw std::runtime_error("input description: an action is not an object");
            std::string name = Text(a, "name");
            // Lookup by name returns the first match, so a second action of the same name could
            // never get a binding. Two actions without a name clash as well.
            if (map.FindAction(name))
                throw std::runtime_error("input description: map \"" + map.name() + "\" has two actions \"" + name +
                                         "\"");
            map.AddAction(name, ParseType(Text(a, "type")), Text(a, "expectedControlType"), Text(a, "processors"),
                          Text(a, "interactions"));
        }
        for (auto& b : List(m, "bindings")) {
            if (!b.is_object()) throw std::runtime_error("input description: a binding is not an object");
            InputBinding binding;
            binding.name = Text(b, "name");
            binding.path = Text(b, "path");
            binding.interactions = Text(b, "interactions");
            binding.processors = Text(b, "processors");
            binding.groups = Text(b, "groups");
            binding.action = Text(b, "action");
            binding.isComposite = Flag(b, "isComposite");
            binding.isPartOfComposite = Flag(b, "isPartOfComposite");
            map.AddBinding(std::move(binding));
        }
        map.ResolveBindings();
    }
    for (auto& s : List(doc, "controlSchemes")) {
        if (!s.is_object()) throw std::runtime_error("input description: a control scheme is not an object");
        InputControlScheme scheme;
        scheme.name = Text(s, "name");
        scheme.bindingGroup = Text(s, "bindingGroup");
        for (auto& d : List(s, "devices")) {
            if (!d.is_object()) throw std::runtime_error("input description: a device requirement is not an object");
            scheme.deviceRequirements.push_back({Text(d, "devicePath"), Flag(d, "isOptional"), Flag(d, "isOR")});
        }
        asset->schemes_.push_back(std::move(scheme));
    }
    return asset;
}

InputActionMap& InputActionAsset::AddActionMap(std::string name) {
    // Maps are held by pointer so that the returned reference stays valid when later maps make the
    // vector grow.
    maps_.push_back(std::make_unique<InputActionMap>(*this, std::move(name)));
    return *maps_.back();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (auto& m : maps_)
        if (m->name() == name) return m.get();
    return nullptr;
}

InputActionMap& InputActionAsset::FindActionMapOrThrow(std::string_view name) const {
    if (InputActionMap* m = FindActionMap(name)) return *m;
    throw std::runtime_error("Cannot find action map '" + std::string(name) + "' in '" + name_ + "'");
}

// "UiWindows/Editor/Open" is tried as map "UiWindows/Editor" with action "Open", then as map
// "UiWindows" with action "Editor/Open". A slash at index 0 ends the loop, since slash - 1 would
// wrap round to npos and restart the search from the right end.
InputAction* InputActionAsset::FindAction(std::string_view nameOrPath) const {
    // Try every '/' from the right, since map names such as
    // "UiWindows/Editor" hold one themselves.
    for (size_t slash = nameOrPath.rfind('/'); slash != std::string_view::npos;
         slash = slash == 0 ? std::string_view::npos : nameOrPath.rfind('/', slash - 1)) {
        if (InputActionMap* m = FindActionMap(nameOrPath.substr(0, slash)))
            if (InputAction* a = m->FindAction(nameOrPath.substr(slash + 1))) return a;
    }
    // No split matched, so the whole text is taken as an action name; when several maps have it,
    // the earliest map wins.
    for (auto& m : maps_)
        if (InputAction* a = m->FindAction(nameOrPath)) return a;
    return nullptr;
}

std::vector<InputAction*> InputActionAsset::actions() const {
    std::vector<InputAction*> out;
    for (auto& m : maps_)
        for (auto& a : m->actions()) out.push_back(a.get());
    return out;
}

bool InputActionAsset::Contains(const InputAction* action) const {
    return action && &action->actionMap().asset() == this;
}

void InputActionAsset::Enable() {
    for (auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    std::shared_ptr<bool> alive = alive_;
    for (size_t i = 0; i < maps_.size() && *alive; ++i) maps_[i]->Disable();
}

bool InputActionAsset::enabled() const {
    return std::any_of(maps_.begin(), maps_.end(), [](const auto& m) { return m->enabled(); });
}

bool InputActionAsset::BindingPassesMask(const InputBinding& binding) const {
    if (!bindingMask_) return true;
    // An empty mask lets every binding through, as no mask does.
    bool any = false;
    // One shared group is enough: a mask of "A;B" passes a binding in "B" alone. The callback runs
    // only for non-empty parts, so a mask of ";" leaves any false and counts as empty.
    const bool passes = AnyGroup(bindingMask_->groups, [&](std::string_view g) {
        any = true;
        return binding.HasGroup(g);
    });
    return passes || !any;
}

std::optional<std::vector<InputDevice*>> InputActionAsset::devices() const {
    if (!deviceIds_) return std::nullopt;
    std::vector<InputDevice*> out;
    for (int id : *deviceIds_)
        if (InputDevice* d = Devices::Find(id)) out.push_back(d);
    return out;
}

void InputActionAsset::devices(const std::optional<std::vector<InputDevice*>>& list) {
    if (!list) {
        deviceIds_.reset();
        return;
    }
    // Null entries are skipped. An empty list, or one of nulls alone, is still a list: UsesDevice
    // then refuses every device, whereas nullopt accepts them all.
    std::vector<int> ids;
    for (InputDevice* d : *list)
        if (d) ids.push_back(d->deviceId());
    deviceIds_ = std::move(ids);
}

bool InputActionAsset::UsesDevice(const InputDevice& device) const {
    return !deviceIds_ || std::find(deviceIds_->begin(), deviceIds_->end(), device.deviceId()) != deviceIds_->end();
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (size_t i = 0; i < schemes_.size(); ++i)
        if (schemes_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The flag comes in as a parameter because alive_ goes away with the set. It is tested right after
// each action, before the loop conditions touch the maps or actions again.
void InputActionAsset::Evaluate(double time, const std::shared_ptr<bool>& alive) {
    for (size_t m = 0; m < maps_.size(); ++m) {
        const auto& actions = maps_[m]->actions();
        for (size_t a = 0; a < actions.size(); ++a) {
            actions[a]->Evaluate(time);
            if (!*alive) return;
        }
    }
}

}  // namespace Engine
