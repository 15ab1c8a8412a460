#pragma once
// The command line of ashgrove-mapconv, kept out of main so it can be driven
// in-process.
//
//   ashgrove-mapconv [--out DIR] IMAGE.png...   convert each image to DIR/<level>.csv
//   ashgrove-mapconv --check FILE.csv           list the cells the game could not read
//
// Exit status: 0 all went well, 1 an image, a file or a cell could not be
// read or written, 2 bad arguments (including a refused image name).
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace MapConvExit {
inline constexpr int Ok = 0;
inline constexpr int Unreadable = 1;
inline constexpr int BadArguments = 2;
}  // namespace MapConvExit

// args excludes the program name. defaultOut is used when --out is not given.
int RunMapConv(const std::vector<std::string>& args, const std::filesystem::path& defaultOut, std::ostream& out,
               std::ostream& err);

std::string MapConvUsage();
