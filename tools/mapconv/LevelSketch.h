#pragma once
// Level images from text sketches, one character per tile, drawn top row
// first as the picture looks. Handy for fixtures and for blocking out a new
// level before it is touched up in an image editor.
//
//   '.' ground   '#' wall      ' ' hole     'S' start    'E' end flag
//   'w' wax (1)  'W' wax (2)   'i' ice      'D' door A   'k' key A
//   'B' door B   'b' key B     'T' / 't' / 'U' / 'u': teleporter pads of
//   pair T (both 'T' or 't'), pair U (both 'U' or 'u')
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/mapconv/LevelImage.h"

using Rgb = std::array<std::uint8_t, 3>;

// The legend's colour for a sketch character; nothing for an unknown one.
std::optional<Rgb> SketchColor(char c);

// All rows must be equally long and every character known; otherwise the
// error says which row or character is wrong and the image is empty.
LevelImage SketchLevelImage(const std::vector<std::string>& rowsTopFirst, std::string* error = nullptr);
