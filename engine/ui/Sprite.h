#pragma once
// Pictures for image widgets: decoded RGBA pixels kept in memory, so the
// drawer can upload them whenever it first meets one. Loaded from PNG files
// or made from pixels by the content; the registry hands out one shared copy
// per name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel
    uint64_t id = 0;            // unique per sprite, for the drawer's texture cache
};

using SpritePtr = std::shared_ptr<const Sprite>;

class Sprites {
public:
    // A PNG file by path; the same path gives the same sprite. Null and a
    // warning when the file cannot be read.
    static SpritePtr Load(const std::string& path);
    // A sprite from pixels, registered under `name` (replacing an older one).
    static SpritePtr FromPixels(std::string name, int width, int height, std::vector<uint8_t> rgba);
    static SpritePtr Find(std::string_view name);
    static void Clear();
};

}  // namespace Engine
