#pragma once
// The command line of ashgrove-levels, kept out of main so tests drive it
// in-process.
//
//   ashgrove-levels [--level N]...                 check shipped levels (all by default)
//   ashgrove-levels --level N --map FILE.csv [--moves "R U ..."]
//                                                  check a map being drawn for level N
//
// Each level is linted (start, end, closed area, pads in pairs, keys with
// doors, end reachable) and its winning route is replayed in the real scene.
// Exit status: 0 every level passed, 1 a level failed, 2 bad arguments or an
// unreadable file.
#include <iosfwd>
#include <string>
#include <vector>

int RunLevelCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
std::string LevelCheckUsage();
