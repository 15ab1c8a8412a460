#pragma once
// The fewest inputs that win a level, the yardstick the win panel measures the
// player's inputs against.
#include <optional>

class LevelSettings;

namespace Ashgrove::Level::UI {

// The fewest inputs (steps and walks back) that win the level, from the rules
// solver; the length of the level's recorded winning route when the solver
// finds none; none when neither knows.
std::optional<int> MinimumInputs(const LevelSettings* level);

}  // namespace Ashgrove::Level::UI
