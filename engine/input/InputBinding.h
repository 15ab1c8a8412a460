#pragma once
// What an action description says about bindings and control schemes.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct InputBinding {
    std::string name;  // a composite's name ("WASD") or a part's name ("up")
    std::string path;  // a control path, or the composite's type ("2DVector(mode=1)")
    std::string interactions;
    std::string processors;
    std::string groups;  // binding groups separated by ';'
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;

    std::vector<std::string> groupList() const;
    bool HasGroup(std::string_view group) const;
};

struct InputDeviceRequirement {
    std::string controlPath;  // "<Keyboard>"
    bool isOptional = false;
    bool isOR = false;
};

struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<InputDeviceRequirement> deviceRequirements;
};

// Calls `visit` with each non-empty part of "a;b;;c" in place, until it
// returns true; says whether one did. Bindings are matched every frame, so
// this walks the text without building a list.
template <typename Visit>
bool AnyGroup(std::string_view groups, Visit visit) {
    size_t start = 0;
    while (start <= groups.size()) {
        size_t end = groups.find(';', start);
        if (end == std::string_view::npos) end = groups.size();
        if (end > start && visit(groups.substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

// Splits "a;b;;c" into its non-empty parts.
std::vector<std::string> SplitGroups(std::string_view groups);

}  // namespace Engine
