#pragma once
// The rules' board of a game level: read by the game's own colour-map reader
// and legend, the way the map generator builds the scene's board.
//
//   std::string error;
//   std::optional<Board> board = BoardForLevel(GameManager::Get->currentLevel, &error);
//   State now = StateAfterInputs(*board, inputsSoFar);   // game/rules/State.h
//   Hint hint = NextInput(*board, now);                  // game/rules/Solver.h
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/ColorMap.h"
#include "game/level/LevelData.h"
#include "game/rules/Board.h"

namespace Ashgrove::Rules {

// The child's body parts (the avatar template's).
inline constexpr int kAvatarParts = 10;

// What an object template does on the board, as the rules need it: the
// components of the board templates, kept here so that the rules stand
// without them (a test holds the two together).
struct TemplateTraits {
    Feature feature = Feature::None;
    int value = 0;  // key and door: link index; piece: parts it gives back
};
std::optional<TemplateTraits> TraitsOfTemplate(std::string_view prefab);

// Cells are taken from the colour list as the map generator takes them: row
// z, column x at z * columns + x, a cell past the end of the list left out
// (floor with nothing on it).
Board BoardFromColorMap(const ColorMapData& map, const MapGeneratorSettings& legend, int parts = kAvatarParts);

// The shipped level's board, from its colour map resource (or `mapText`).
// Nullopt, with the reason in `error`, when the level, its legend or its map
// cannot be found or the map holds no cell.
std::optional<Board> BoardForLevel(const LevelSettings& level, std::string* error = nullptr,
                                   const std::optional<std::string>& mapText = std::nullopt);
std::optional<Board> BoardForLevel(int number, std::string* error = nullptr,
                                   const std::optional<std::string>& mapText = std::nullopt);

// A board written as text (BoardFromText's characters) as a colour map of
// `legend`: how tests and generated levels become maps the game plays. Pads
// 'p' take the legend's pad colour, 'q' 'r' 't' colours no legend row claims.
// Throws std::invalid_argument for a character the legend has no row for.
std::string ColorMapTextFromRows(const std::vector<std::string>& rows, const MapGeneratorSettings& legend);

}  // namespace Ashgrove::Rules
