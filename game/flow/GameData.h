#pragma once
// The progress record: the best stars of every completed level, the highest
// level completed and the level to play. Kept as an XML text in the stored
// setting "Gamedata".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameData {
public:
    // Best stars of each completed level; entry i belongs to level i + 1.
    std::vector<int32_t> levelsScore;
    // Highest level number completed so far; 0 when none.
    int32_t lastLevelUnLock = 0;
    // The level being played, or to be played next.
    int32_t currentLevel = 0;

    bool operator==(const GameData&) const = default;

    // The stored form: an XML declaration, the root element with the schema
    // namespace declarations, children indented two spaces per level.
    std::string ToXml() const;

    // Reads any well-formed document of the stored shape; an absent element
    // keeps its field's initial value. A text that is not such a document
    // (broken, another root, a number that is not a 32-bit integer) gives
    // nothing and says why in `error`. Values a game cannot have come from
    // (a score outside 0 to 3, a level number beyond kLevelNumberLimit) are
    // brought into range, each with a line in `warnings`.
    static std::optional<GameData> FromXml(std::string_view text, std::string* error = nullptr,
                                           std::vector<std::string>* warnings = nullptr);

    // Two records of the same player combined, as when two copies of the game
    // saved on one folder: the best stars of each level and the highest
    // level completed win; the current level is `mine`'s.
    static GameData Merge(const GameData& stored, const GameData& mine);
    // The same for the stored texts, as the settings store merges a save:
    // a text that cannot be read gives way to the other.
    static std::string MergeStored(const std::string& stored, const std::string& mine);

    static constexpr int32_t kMaxStars = 3;
    // No level set comes near this; it keeps "the level after the last one
    // unlocked" a number that fits.
    static constexpr int32_t kLevelNumberLimit = 1000000;
};
