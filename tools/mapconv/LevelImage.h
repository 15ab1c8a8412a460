#pragma once
// A level drawing in memory: one pixel per tile, RGBA bytes, rows stored top
// first as image files hold them. The map writer decides which way up the
// board is; this type only carries pixels.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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

// Reads any image file the image loader knows (PNG above all), converted to RGBA.
LevelImageLoad LoadLevelImage(const std::filesystem::path& file);

// Writes the image as PNG; returns false (and says why) when it could not.
bool SaveLevelImagePng(const std::filesystem::path& file, const LevelImage& image, std::string* error = nullptr);
