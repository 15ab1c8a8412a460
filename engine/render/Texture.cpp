/*
 * Keeps a process-wide table of shared textures under their own names, so that code holding only a
 * name can reach the texture.
 */
#include "engine/render/Texture.h"

#include <map>

namespace Engine {
namespace {
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Table() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> t;
    return t;
}
}  // namespace

void Textures::Register(std::shared_ptr<Texture> texture) {
    // std::move only casts, so the name is still readable here; a second texture of the same name
    // replaces the first.
    if (texture) Table()[texture->name] = std::move(texture);
}

std::shared_ptr<Texture> Textures::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

}  // namespace Engine
