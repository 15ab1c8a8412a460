#pragma once
// The shipped level records and map legends, read once from the data assets
// in Assets/Data/ ("levels.json" and "mapsettings/<name>.json").
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/LevelData.h"

class LevelAssets {
public:
    // Loads every record; problems are logged and the offending entry skipped.
    bool LoadFromAssets();
    // Parses texts directly (tests, level authors); `source` names the
    // records' file in messages.
    bool LoadFromText(std::string_view levelsJson, const std::vector<std::pair<std::string, std::string>>& legends,
                      std::string_view source = "levels.json");

    const MapGeneratorSettings* FindLegend(std::string_view name) const;
    const LevelSettings* FindLevel(int number) const;
    const LevelSettings* FirstLevel() const { return levels_.empty() ? nullptr : levels_.front().get(); }
    std::vector<const LevelSettings*> Levels() const;

    // The process-wide set, loaded on first use.
    static LevelAssets& Shipped();

private:
    std::optional<MapGeneratorSettings> ParseLegend(std::string_view name, std::string_view text) const;

    std::vector<std::unique_ptr<MapGeneratorSettings>> legends_;
    std::vector<std::unique_ptr<LevelSettings>> levels_;
};
