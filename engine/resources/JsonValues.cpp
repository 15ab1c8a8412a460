/*
 * Turns JSON values into C++ numbers and short texts, answering nullopt or null where a value does
 * not fit instead of throwing or wrapping. Each range is checked before the cast, because an
 * out-of-range cast would give a wrong or undefined result.
 */
#include "engine/resources/JsonValues.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine::JsonValues {

using nlohmann::json;

std::optional<int> WholeNumber(const json& v) {
    // Must come before the signed case: is_number_integer is true for unsigned values too, and
    // 18446744073709551615 read as int64 would turn into -1.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A double holds both int limits exactly, so 2147483647.0 passes and 2147483648.0 does
        // not.
        if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(d);
    }
    return std::nullopt;
}

std::optional<float> FloatNumber(const json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(d);
}

std::string Shown(const json& v) {
    std::string text = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 60) {
        // Cut between two characters, not inside one.
        size_t cut = 57;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut) + "...";
    }
    return text;
}

const json* Member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

}  // namespace Engine::JsonValues
