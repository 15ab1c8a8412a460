#pragma once
// The solver's answers as ashgrove-levels prints them: text lines, one JSON
// object, and the warnings a level author should see.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/rules/Solver.h"

// Fields: solvable, solvableWithOneMorePart, minMoves, route, optimalRoutes,
// optimalRoutesCapped, partsLeft, parts, budgetMatters, minMovesIgnoringWax,
// deadEnds, winnableStates, states, complete, needed (kind, x, z, tiles,
// value, needed, minMovesWithout). Unknown values are null.
nlohmann::ordered_json SolveReportJson(const Ashgrove::Rules::Board& board, const Ashgrove::Rules::LevelReport& report);
std::vector<std::string> SolveReportLines(const Ashgrove::Rules::Board& board,
                                          const Ashgrove::Rules::LevelReport& report);
// Pieces, keys and pad pairs the level is won without.
std::vector<std::string> SolveReportWarnings(const Ashgrove::Rules::Board& board,
                                             const Ashgrove::Rules::LevelReport& report);
// Fields: next (U, D, L, R or null), movesToWin, undos (null unless next is
// null and a winnable position lies back), won, x, z, partsLeft.
nlohmann::ordered_json HintJson(const Ashgrove::Rules::Board& board, const Ashgrove::Rules::State& state,
                        const Ashgrove::Rules::Hint& hint);
