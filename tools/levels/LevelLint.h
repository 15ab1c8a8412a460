#pragma once
// Checks a level's colour map against its legend before it ships: what a
// player would run into (walking off the board, a pad without its twin, a key
// without its door, an end the start cannot reach) is found here instead.
#include <optional>
#include <string>
#include <vector>

#include "game/level/ColorMap.h"
#include "game/level/LevelData.h"

struct LintResult {
    std::vector<std::string> errors;
    // What plays but is likely a mistake: a pad that lands the child inside a
    // wall, a door that can never open.
    std::vector<std::string> warnings;
    std::vector<std::string> notes;  // facts worth printing: size, counts

    bool Clean() const { return errors.empty(); }
};

LintResult LintLevelMap(const ColorMapData& map, const MapGeneratorSettings& legend);

class LevelAssets;
// The level records' chain through their next levels: a record met twice
// means the game would never reach the end of the chain.
std::optional<std::string> LintLevelChain(const LevelAssets& assets);
