#pragma once
// Animator parameters (integers, booleans, floats, triggers) and a playback
// speed. Content listens to the changes and poses its models from them.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {

class Animator : public Component {
public:
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    // Whether a trigger is set and not yet consumed.
    bool IsTriggerSet(std::string_view name) const;
    // Content calls this when it has acted on a trigger.
    bool ConsumeTrigger(std::string_view name);

    float speed = 1.f;

    // Raised with the parameter's name after each change (triggers when set).
    Event<const std::string&> parameterChanged;

private:
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> triggers_;
};

}  // namespace Engine
