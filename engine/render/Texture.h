#pragma once
// Images a material can name in a texture property ("_MainTex"): 8-bit RGBA
// pixels, top row first, registered by name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ResourceUid.h"

namespace Engine {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
    bool repeat = true;         // wrap, else clamp at the edges
    bool smooth = true;         // linear filtering with mipmaps, else nearest
    uint64_t version = 1;       // bumped when the pixels change
    ResourceUid uid;
};

class Textures {
public:
    static void Register(std::shared_ptr<Texture> texture);
    static std::shared_ptr<Texture> Find(std::string_view name);
};

}  // namespace Engine
