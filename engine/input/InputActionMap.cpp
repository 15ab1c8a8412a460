/*
 * Holds a map's actions and raw bindings and turns the bindings into the sources that its actions
 * read. Actions and bindings are gathered first; resolving then walks the bindings in order and
 * hands each to the action it names, with parts joined to the composite before them. Bindings that
 * fit nowhere are logged and skipped, so the rest still resolve.
 */
#include "engine/input/InputActionMap.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF, which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

InputActionMap::InputActionMap(InputActionAsset& asset, std::string name) : asset_(&asset), name_(std::move(name)) {}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type, std::string expectedControlType,
                                       std::string processors, std::string interactions) {
    actions_.push_back(std::make_unique<InputAction>(*this, std::move(name), type, std::move(expectedControlType),
                                                     std::move(processors), std::move(interactions)));
    return *actions_.back();
}

void InputActionMap::AddBinding(InputBinding binding) { bindings_.push_back(std::move(binding)); }

void InputActionMap::ResolveBindings() {
    // Starting from empty sources means a second call rebuilds them instead of doubling them.
    for (auto& a : actions_) a->sources_.clear();
    InputAction::Binding* composite = nullptr;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& b = bindings_[i];
        // A part's own action name is not read: it goes to whatever action its composite feeds.
        // When the composite was skipped for want of an action, its parts are skipped too.
        if (b.isPartOfComposite) {
            if (!composite) {
                Log::Warning("Input binding part \"" + b.name + "\" of map \"" + name_ + "\" has no composite");
                continue;
            }
            InputAction::CompositePart part;
            part.name = Lower(b.name);
            part.side = part.name == "up"      ? InputAction::kUp
                        : part.name == "down"  ? InputAction::kDown
                        : part.name == "left"  ? InputAction::kLeft
                        : part.name == "right" ? InputAction::kRight
                                               : InputAction::kNoSide;
            part.source.control = ResolveControlPath(b.path);
            part.source.processors = ParseProcessors(b.processors);
            part.source.bindingIndex = static_cast<int>(i);
            composite->parts.push_back(std::move(part));
            continue;
        }
        // A binding that is no part closes the open composite. This also keeps the pointer valid:
        // it points into an action's sources_, and the next push_back could move them.
        composite = nullptr;
        InputAction* action = FindAction(b.action);
        if (!action) {
            Log::Warning("Input binding \"" + b.path + "\" of map \"" + name_ + "\" names no action \"" + b.action +
                         "\"");
            continue;
        }
        InputAction::Binding resolved;
        resolved.bindingIndex = static_cast<int>(i);
        resolved.source.processors = ParseProcessors(b.processors);
        if (b.isComposite) {
            NamedParameters type = ParseNamed(b.path);
            resolved.composite = true;
            resolved.compositeType = Lower(type.name);
            // "2DVector(mode=1)" gives type "2dvector" and mode 1; without the parameter the mode
            // is 0.
            resolved.mode = static_cast<int>(type.Float("mode", 0.f));
            resolved.vectorComposite = resolved.compositeType == "2dvector" || resolved.compositeType == "dpad";
            // An unknown composite is still added, so its parts have somewhere to go and are not
            // reported one by one.
            if (!resolved.vectorComposite)
                Log::Warning("Input composite \"" + type.name + "\" of map \"" + name_ + "\" is not known; it reads zero");
        } else {
            resolved.source.control = ResolveControlPath(b.path);
            resolved.source.bindingIndex = static_cast<int>(i);
        }
        action->sources_.push_back(std::move(resolved));
        // Taken only after the move, as parts must land in the stored binding and not in the local
        // one.
        if (b.isComposite) composite = &action->sources_.back();
    }
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (auto& a : actions_)
        if (a->name() == name) return a.get();
    return nullptr;
}

bool InputActionMap::enabled() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const auto& a) { return a->enabled(); });
}

void InputActionMap::Enable() {
    for (auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
    for (auto& a : actions_) a->Disable();
}

}  // namespace Engine
