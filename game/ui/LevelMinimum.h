#pragma once
// The fewest inputs that win a level, the yardstick the win panel measures the
// player's inputs against.
#include <optional>

class LevelSettings;

namespace Ashgrove::Level::UI {

// The number of inputs (steps and walks back) of the level's recorded winning
// route; none when the level has no route on record.
std::optional<int> MinimumInputs(const LevelSettings* level);

}  // namespace Ashgrove::Level::UI
