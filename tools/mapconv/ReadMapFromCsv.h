#pragma once
// Checks a colour-map file with the game's own reader, so a map that would
// lose cells at level start is caught while it is still being drawn.
#include <filesystem>
#include <string>
#include <vector>

struct UnreadableCell {
    int line = 0;           // 0-based, as the game's log names it ("line3")
    std::string firstPart;  // the cell's text up to its first "-"
};

struct ColorMapCheck {
    bool fileRead = false;
    std::string error;  // why the file could not be read
    int rows = 0;
    int columns = 0;            // cells of the last line, as the reader counts them
    size_t colorsRead = 0;
    bool startsWithByteOrderMark = false;
    std::vector<UnreadableCell> unreadable;

    bool Clean() const { return fileRead && unreadable.empty(); }
};

ColorMapCheck ReadMapFromCsv(const std::filesystem::path& file);
