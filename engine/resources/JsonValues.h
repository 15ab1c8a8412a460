#pragma once
// Numbers and texts taken out of JSON written by hand, checked before they
// are converted: 1e300 is no float, 1e20 and 2.5 are no int, and "2" is no
// number at all. Each reader says itself where in its file the value stood.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Engine::JsonValues {

// A whole number within 32 bits (2 and 2.0 alike).
std::optional<int> WholeNumber(const nlohmann::json& value);
// A finite number within the range of a float.
std::optional<float> FloatNumber(const nlohmann::json& value);
// A value as a message shows it: short, and with bytes that are no UTF-8
// replaced, so that the message itself can be printed and logged.
std::string Shown(const nlohmann::json& value);
// The member `key` of an object, or null when it is absent or null.
const nlohmann::json* Member(const nlohmann::json& object, const char* key);

}  // namespace Engine::JsonValues
