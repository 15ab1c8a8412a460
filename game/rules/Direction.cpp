/*
 * Turns the letters U, D, L and R into inputs and back, so text written by FormatRoute reads back
 * through ParseRoute as the same route.
 */
#include "game/rules/Direction.h"

namespace Ashgrove::Rules {

std::optional<Direction> DirectionFromChar(char c) {
    switch (c) {
        case 'U':
        case 'u': return Direction::Up;
        case 'D':
        case 'd': return Direction::Down;
        case 'L':
        case 'l': return Direction::Left;
        case 'R':
        case 'r': return Direction::Right;
    }
    return std::nullopt;
}

std::optional<std::vector<Direction>> ParseRoute(std::string_view text, std::string* error) {
    std::vector<Direction> out;
    for (char c : text) {
        if (c == ' ' || c == ',' || c == '\t') continue;
        auto d = DirectionFromChar(c);
        // One bad character drops the whole route: "RX" gives nullopt although R was read. Blank
        // text is no error and gives an empty route.
        if (!d) {
            if (error) *error = std::string("inputs are U, D, L and R, not \"") + c + "\"";
            return std::nullopt;
        }
        out.push_back(*d);
    }
    return out;
}

std::string FormatRoute(const std::vector<Direction>& route) {
    std::string out;
    out.reserve(route.size());
    for (Direction d : route) out += ToChar(d);
    return out;
}

}  // namespace Ashgrove::Rules
