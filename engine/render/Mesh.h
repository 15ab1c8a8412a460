#pragma once
// Triangle meshes: positions, normals, texture coordinates and indices.
// Content builds the procedural primitives and registers them by name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ResourceUid.h"

namespace Engine {

struct Mesh {
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    // Bumped when the data changes so a renderer re-uploads it.
    uint64_t version = 1;
    ResourceUid uid;
};

class Meshes {
public:
    static void Register(std::shared_ptr<Mesh> mesh);
    // Null when no mesh of that name was registered.
    static std::shared_ptr<Mesh> Find(std::string_view name);
};

}  // namespace Engine
