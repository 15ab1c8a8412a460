#pragma once
// The name of the colour map an image produces. The game loads the map of
// level n by the decimal text of n, so only a name that is exactly such a text
// can ever be loaded; anything else is refused before a file is written.
#include <filesystem>
#include <string>
#include <string_view>

struct MapNameResult {
    std::string name;   // "7", "-2": the file is <name>.csv
    std::string error;  // why the image name was refused; empty when accepted

    bool Accepted() const { return error.empty(); }
};

// Only the image file's own name counts ("some/dir/7.png" names level 7);
// every ".png" in it is removed, and what remains must be a level number.
MapNameResult MapNameFromImagePath(const std::filesystem::path& image);
MapNameResult MapNameFromImageName(std::string_view fileName);
