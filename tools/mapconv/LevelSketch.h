#pragma once
// Level images from text sketches, one character per tile, drawn top row
// first as the picture looks. Handy for fixtures and for blocking out a new
// level before it is touched up in an image editor.
//
// The letters are the shipped legend's own (each row's "sketch" in
// Assets/Data/mapsettings/Default.json), so a sketch always means what the
// game builds:
//
//   '.' ground   '#' wall      ' ' hole     'S' start    'E' end flag
//   'w' wax (1)  'W' wax (2)   'i' ice      'D' door A   'k' key A
//   'B' door B   'b' key B     'T' / 't', 'U' / 'u', 'V' / 'v': teleporter
//   pads of three pairs (both pads of a pair share a colour)
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/mapconv/LevelImage.h"

using Rgb = std::array<std::uint8_t, 3>;

// The legend's colour for a sketch character; nothing for an unknown one.
std::optional<Rgb> SketchColor(char c);

// The same colour as a colour map writes its cell ("0-1-0"); nothing for an
// unknown character.
std::optional<std::string> SketchCell(char c);

// Every sketch letter with its colour, read once from the shipped legend;
// empty (and a warning logged) when the legend cannot be read.
const std::vector<std::pair<char, Rgb>>& SketchLetters();

// All rows must be equally long and every character known; otherwise the
// error says which row or character is wrong and the image is empty.
LevelImage SketchLevelImage(const std::vector<std::string>& rowsTopFirst, std::string* error = nullptr);
