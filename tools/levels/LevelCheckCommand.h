#pragma once
// The command line of ashgrove-levels, kept out of main so tests drive it
// in-process.
//
//   ashgrove-levels check [N...] [--map FILE.csv] [--moves "R U ..."]
//       lint, solve and replay levels (every level of the chain by default)
//   ashgrove-levels solve (--level N | --map FILE.csv) [--parts P] [--json]
//       the solver's report on one level
//   ashgrove-levels hint (--level N | --map FILE.csv) --moves "R R U"
//       the next input from where those inputs lead, as JSON
//
// Without a command, `check` is meant (`ashgrove-levels --level 3` checks
// level 3). Exit status: 0 done (check: every level passed), 1 a level
// failed its check or a map could not be read, 2 bad arguments.
#include <iosfwd>
#include <string>
#include <vector>

int RunLevelCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
std::string LevelCheckUsage();
