#include "game/level/JsonColor.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

Engine::Color ParseJsonColor(const nlohmann::json& j) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.size() != 7 || s[0] != '#') throw std::runtime_error("colour \"" + s + "\" is not #RRGGBB");
        auto byte = [&](int i) { return static_cast<float>(std::stoi(s.substr(1 + i * 2, 2), nullptr, 16)) / 255.f; };
        return {byte(0), byte(1), byte(2), 1.f};
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4))
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
    throw std::runtime_error("a colour is [r, g, b, a] or \"#RRGGBB\"");
}
