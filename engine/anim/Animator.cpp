/*
 * Keeps one map per kind of parameter and raises parameterChanged from the Set calls, even when
 * the value did not change. Reading never adds an entry: a name that was not set gives 0, 0.f or
 * false. A trigger stays up until ResetTrigger or ConsumeTrigger lowers it, and neither of those
 * raises the event.
 */
#include "engine/anim/Animator.h"

namespace Engine {

void Animator::SetInteger(std::string_view name, int value) {
    // Stored before the event goes out, so a listener that calls GetInteger from its handler reads
    // the new value.
    ints_[std::string(name)] = value;
    parameterChanged.Invoke(std::string(name));
}

void Animator::SetBool(std::string_view name, bool value) {
    bools_[std::string(name)] = value;
    parameterChanged.Invoke(std::string(name));
}

void Animator::SetFloat(std::string_view name, float value) {
    floats_[std::string(name)] = value;
    parameterChanged.Invoke(std::string(name));
}

void Animator::SetTrigger(std::string_view name) {
    triggers_[std::string(name)] = true;
    parameterChanged.Invoke(std::string(name));
}

void Animator::ResetTrigger(std::string_view name) { triggers_[std::string(name)] = false; }

int Animator::GetInteger(std::string_view name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

}  // namespace Engine
