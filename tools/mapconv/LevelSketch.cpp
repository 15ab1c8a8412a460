#include "tools/mapconv/LevelSketch.h"

std::optional<Rgb> SketchColor(char c) {
    switch (c) {
        case '.': return Rgb{255, 255, 255};
        case '#': return Rgb{64, 64, 64};
        case ' ': return Rgb{0, 0, 0};
        case 'S': return Rgb{0, 255, 0};
        case 'E': return Rgb{255, 0, 0};
        case 'w': return Rgb{255, 255, 0};
        case 'W': return Rgb{255, 128, 0};
        case 'i': return Rgb{128, 255, 255};
        case 'D': return Rgb{0, 0, 255};
        case 'k': return Rgb{0, 128, 255};
        case 'B': return Rgb{128, 0, 128};
        case 'b': return Rgb{255, 0, 255};
        // Pads are any colour no legend row claims; both pads of a pair share one.
        case 'T':
        case 't': return Rgb{255, 128, 128};
        case 'U':
        case 'u': return Rgb{128, 255, 128};
        default: return std::nullopt;
    }
}

LevelImage SketchLevelImage(const std::vector<std::string>& rowsTopFirst, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return LevelImage();
    };
    if (rowsTopFirst.empty() || rowsTopFirst.front().empty()) return fail("the sketch is empty");
    const size_t width = rowsTopFirst.front().size();
    LevelImage image(static_cast<int>(width), static_cast<int>(rowsTopFirst.size()));
    for (size_t row = 0; row < rowsTopFirst.size(); ++row) {
        const std::string& line = rowsTopFirst[row];
        if (line.size() != width) {
            return fail("row " + std::to_string(row) + " has " + std::to_string(line.size()) + " tiles, not " +
                        std::to_string(width));
        }
        for (size_t x = 0; x < width; ++x) {
            std::optional<Rgb> rgb = SketchColor(line[x]);
            if (!rgb) return fail("unknown tile '" + std::string(1, line[x]) + "' in row " + std::to_string(row));
            image.SetPixel(static_cast<int>(x), static_cast<int>(row), (*rgb)[0], (*rgb)[1], (*rgb)[2]);
        }
    }
    return image;
}
