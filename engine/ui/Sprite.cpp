/*
 * Keeps a process-wide table of sprites by name. Load looks in the table first and otherwise
 * decodes the file and passes the pixels to FromPixels, which registers the sprite. Failures are
 * not remembered, so a later Load tries the file again.
 */
#include "engine/ui/Sprite.h"

#include <stb/stb_image.h>

#include <atomic>
#include <fmt/format.h>
#include <map>

#include "engine/core/Log.h"

namespace Engine {

namespace {
std::map<std::string, SpritePtr, std::less<>>& Table() {
    static std::map<std::string, SpritePtr, std::less<>> table;
    return table;
}
std::atomic<uint64_t> g_nextId{1};
}  // namespace

SpritePtr Sprites::Load(const std::string& path) {
    if (auto found = Find(path)) return found;
    int w = 0, h = 0, n = 0;
    // The final 4 asks for four channels whatever the file holds, hence the byte count below.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Warning(fmt::format("Sprite not found: {}", path));
        return nullptr;
    }
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return FromPixels(path, w, h, std::move(pixels));
}

SpritePtr Sprites::FromPixels(std::string name, int width, int height, std::vector<uint8_t> rgba) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = width;
    s->height = height;
    // A short buffer would let the drawer read past its end.
    rgba.resize(static_cast<size_t>(std::max(0, width)) * std::max(0, height) * 4, 0);
    s->rgba = std::move(rgba);
    // A replacement under an old name gets a new id, so the two stay distinct.
    s->id = g_nextId++;
    Table()[std::move(name)] = s;
    return s;
}

SpritePtr Sprites::Find(std::string_view name) {
    auto& t = Table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

void Sprites::Clear() { Table().clear(); }

}  // namespace Engine
