#include "tools/mapconv/LevelImage.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/resources/Resources.h"

LevelImage::LevelImage(int w, int h)
    : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

std::uint8_t* LevelImage::PixelFromTop(int x, int rowFromTop) {
    return rgba.data() + (static_cast<size_t>(rowFromTop) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

const std::uint8_t* LevelImage::PixelFromTop(int x, int rowFromTop) const {
    return rgba.data() + (static_cast<size_t>(rowFromTop) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

void LevelImage::SetPixel(int x, int rowFromTop, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::uint8_t* p = PixelFromTop(x, rowFromTop);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

LevelImageLoad LoadLevelImage(const std::filesystem::path& file) {
    LevelImageLoad result;
    // Reading the bytes ourselves tells a missing file apart from a broken one.
    std::optional<std::string> bytes = Engine::ReadFile(file);
    if (!bytes) {
        result.error = "cannot open the file";
        return result;
    }
    if (bytes->empty() || bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        result.error = bytes->empty() ? "the file is empty" : "the file is too large";
        return result;
    }
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()), &w,
                              &h, &channels, 4),
        stbi_image_free);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        result.error = std::string("not a readable image (") + (why ? why : "unknown reason") + ")";
        return result;
    }
    if (w <= 0 || h <= 0) {
        result.error = "the image has no pixels";
        return result;
    }
    LevelImage image(w, h);
    std::copy(pixels.get(), pixels.get() + image.rgba.size(), image.rgba.begin());
    result.image = std::move(image);
    return result;
}

bool SaveLevelImagePng(const std::filesystem::path& file, const LevelImage& image, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        return fail("the image has no pixels or the wrong number of them");
    }
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        return fail("cannot write the file");
    }
    return true;
}
