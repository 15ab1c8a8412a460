#pragma once
// Turns level images (one pixel per tile) into the colour-map texts the game
// loads, one "<level>.csv" per image in the resource folder.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/mapconv/LevelImage.h"

// The colour map of one image: the bottom pixel row becomes the first line
// (board row z = 0), the left column the first cell (x = 0). No line break
// follows the last line; alpha is dropped.
std::string ImageToColorMap(const LevelImage& image);

enum class MapTransformStatus { Written, ImageUnreadable, WriteFailed };

struct MapTransformOutcome {
    std::filesystem::path image;
    MapTransformStatus status = MapTransformStatus::ImageUnreadable;
    std::string mapName;
    std::filesystem::path written;  // set when written
    int width = 0;
    int height = 0;
    std::string error;
};

struct MapTransformRun {
    // One line per refused image name; when any is refused nothing is written.
    std::vector<std::string> refused;
    std::vector<MapTransformOutcome> outcomes;  // one per image, in order

    bool AllWritten() const;
};

class MapTransform {
public:
    std::vector<std::filesystem::path> maps;  // the level images, converted in this order
    std::filesystem::path resourceFolder;     // created when missing
    std::string CsvFinal;                     // after a run: the text of the last image converted

    // Names are checked for all images before the first file is written, so a
    // typo in one argument never leaves half a batch converted. An image that
    // cannot be read is reported and the others are still converted.
    MapTransformRun Run();

    std::vector<std::string> RefusedNames() const;
};

// Replaces the file with the text, byte for byte; a failed write leaves any
// earlier file untouched.
bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string* error = nullptr);
