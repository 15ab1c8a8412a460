#pragma once
// The colour-map text: lines of cells "r-g-b" separated by ",", one line per
// board row (z), one cell per column (x).
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct ColorMapData {
    std::vector<Engine::Color> colors;  // reading order, line by line
    int rows = 0;
    int columns = 0;           // the cells of the last line: the board's width
    std::vector<int> lineCells;  // the cells of each line, readable or not
};

// Reads the text; a cell that does not hold three numbers is logged as "line"
// with its line index, then its first part, and skipped. A line break after
// the last line adds no row, and a UTF-8 byte-order mark before the first
// cell is not part of it. Lines of unequal length are read as they are (the
// board takes its width from the last line) with a warning naming the first
// line that differs from the first line.
ColorMapData ParseColorMap(std::string_view text);

// A component as the map's cells write it: general form, at most seven
// significant digits, no trailing zeros (0.5019608, 1, 0).
std::string FormatColorComponent(float value);
