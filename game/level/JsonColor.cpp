/*
 * Reads a colour from a JSON value in one of two forms, a hex text or a list of three or four
 * numbers. Anything else throws with the offending value in the message. List numbers are taken as
 * they are, without clamping.
 */
#include "game/level/JsonColor.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/resources/JsonValues.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Engine::Color ParseJsonColor(const nlohmann::json& j) {
    using Engine::JsonValues::Shown;
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        bool hex = s.size() == 7 && s[0] == '#';
        for (size_t i = 1; hex && i < s.size(); ++i) hex = HexDigit(s[i]) >= 0;
        if (!hex) throw std::runtime_error("colour " + Shown(j) + " is not #RRGGBB");
        // Two digits make one channel: in "#FF8000" byte(1) reads s[3] and s[4], 8 * 16 + 0 = 128,
        // and 128 / 255 is about 0.502.
        auto byte = [&](int i) { return static_cast<float>(HexDigit(s[1 + i * 2]) * 16 + HexDigit(s[2 + i * 2])) / 255.f; };
        return {byte(0), byte(1), byte(2), 1.f};
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so a list of three gives an opaque colour.
        float c[4] = {0.f, 0.f, 0.f, 1.f};
        for (size_t i = 0; i < j.size(); ++i) {
            auto v = Engine::JsonValues::FloatNumber(j[i]);
            if (!v) throw std::runtime_error("colour " + Shown(j) + " has " + Shown(j[i]) + ", not a finite number");
            c[i] = *v;
        }
        return {c[0], c[1], c[2], c[3]};
    }
    throw std::runtime_error("colour " + Shown(j) + " is neither [r, g, b, a] nor \"#RRGGBB\"");
}
