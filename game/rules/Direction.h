#pragma once
// The four inputs of the puzzle, as the level tools write them: U is +z (the
// game's forward), D is -z, L is -x, R is +x.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ashgrove::Rules {

enum class Direction : uint8_t { Up = 0, Down = 1, Left = 2, Right = 3 };

inline constexpr std::array<Direction, 4> kDirections{Direction::Up, Direction::Down, Direction::Left,
                                                      Direction::Right};

// Up and Down undo each other, as do Left and Right.
constexpr Direction Reverse(Direction d) { return static_cast<Direction>(static_cast<uint8_t>(d) ^ 1u); }
constexpr int DeltaX(Direction d) { return d == Direction::Left ? -1 : d == Direction::Right ? 1 : 0; }
constexpr int DeltaZ(Direction d) { return d == Direction::Up ? 1 : d == Direction::Down ? -1 : 0; }

constexpr char ToChar(Direction d) {
    switch (d) {
        case Direction::Up: return 'U';
        case Direction::Down: return 'D';
        case Direction::Left: return 'L';
        case Direction::Right: return 'R';
    }
    return '?';
}

// 'U', 'D', 'L', 'R' in either case.
std::optional<Direction> DirectionFromChar(char c);

// "R R U", "RRU" or "r,r,u": the letters in order; spaces, commas and tabs
// between them are ignored. Anything else is an error, described in `error`.
std::optional<std::vector<Direction>> ParseRoute(std::string_view text, std::string* error = nullptr);

// "RRU": one letter per input, no spaces.
std::string FormatRoute(const std::vector<Direction>& route);

}  // namespace Ashgrove::Rules
