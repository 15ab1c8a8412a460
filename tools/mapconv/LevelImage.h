#pragma once
// A level drawing in memory: one pixel per tile, RGBA bytes, rows stored top
// first as image files hold them. The map writer decides which way up the
// board is; this type only carries pixels.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LevelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, top row first

    LevelImage() = default;
    LevelImage(int w, int h);

    // Row 0 is the top row of the picture.
    std::uint8_t* PixelFromTop(int x, int rowFromTop);
    const std::uint8_t* PixelFromTop(int x, int rowFromTop) const;
    void SetPixel(int x, int rowFromTop, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
};

struct LevelImageLoad {
    std::optional<LevelImage> image;
    std::string error;  // why the file gave no pixels; empty on success
};

// Level images are drawn one pixel per tile; no board comes near this, and a
// picture beyond it is refused before its pixels are decoded.
inline constexpr int kMaxLevelImageSide = 512;

// Reads a PNG level image, converted to RGBA. Anything else (another format
// under a .png name, a cut-off file, a picture beyond the size limit) is
// refused by its header, before the pixels are decoded, with the reason in words.
LevelImageLoad LoadLevelImage(const std::filesystem::path& file);
// The same for the bytes of a file.
LevelImageLoad DecodeLevelImage(std::string_view bytes);

// Writes the image as PNG; returns false (and says why) when it could not.
bool SaveLevelImagePng(const std::filesystem::path& file, const LevelImage& image, std::string* error = nullptr);
