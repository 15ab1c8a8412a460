#pragma once
// What the solver says about a level, and what the level set asks of it.
//
// Star times come from the optimal route by one rule, written here once: the
// 3-star limit is the route played input by input at the normal step rhythm
// (one second a step) with a quarter more and three seconds to spare; the
// 2-star limit is twice that and five seconds more. Every level record
// follows it, and the checker says when one does not.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/level/LevelData.h"
#include "game/rules/Solver.h"

struct StarTimes {
    int threeStars = 0;
    int twoStars = 0;
};
StarTimes StarTimesForRoute(int inputs);

struct LevelMeasures {
    Ashgrove::Rules::Board board;
    int columns = 0;
    int rows = 0;
    Ashgrove::Rules::LevelReport report;
    int pieces = 0;
    int piecesNeeded = 0;
    StarTimes stars;
};

// The measures of a board already solved.
LevelMeasures MeasuresFromReport(const Ashgrove::Rules::Board& board, const Ashgrove::Rules::LevelReport& report);

// Solves the level's board (its colour map, or `mapText`); nullopt with the
// reason in `error` when the board cannot be read.
std::optional<LevelMeasures> MeasureLevel(const LevelSettings& level, std::string* error,
                                          const std::optional<std::string>& mapText = std::nullopt);

// The level's place in the set: 1-based world (six levels a world) and
// place within it, from its position in the chain of records.
struct LevelPlace {
    int world = 1;
    int indexInWorld = 1;
};

// Inputs that, played from a state on `route` (before any of its inputs), lead
// to a state from which the flag can no longer be reached.
int DeadEndsAlongRoute(const Ashgrove::Rules::Board& board, const std::vector<Ashgrove::Rules::Direction>& route);

// What the level set asks of a level that this one does not give: solvable;
// its record's star times from the rule; its shipped route one of the
// optimal ones; every piece, key and pad pair needed; the first level of a
// world gentle (ten inputs or fewer, no dead end on the way); from the second
// world on, the budget deciding the route and at least two dead-end inputs.
std::vector<std::string> DesignProblems(const LevelSettings& level, const LevelMeasures& m, LevelPlace place,
                                        const std::optional<std::string>& shippedRoute);

// One line per level: size, minimum inputs, dead ends, parts left, pieces
// needed, star times.
void PrintSummaryLine(std::ostream& out, const LevelSettings& level, const LevelMeasures& m, LevelPlace place);
