/*
 * Holds named vectors and floats in two process-wide maps, which the setters fill and the getters
 * read until ClearGlobals empties both. The maps are separate, so a vector and a float may share a
 * name without disturbing each other.
 */
#include "engine/render/ShaderGlobals.h"

namespace Engine {
namespace {
// Built on the first call, so a setter run from another file's static initialiser still finds a
// constructed map.
std::map<std::string, Vector4, std::less<>>& Vectors() {
    static std::map<std::string, Vector4, std::less<>> v;
    return v;
}
std::map<std::string, float, std::less<>>& Floats() {
    static std::map<std::string, float, std::less<>> f;
    return f;
}
}  // namespace

void Shader::SetGlobalVector(std::string_view name, const Vector4& value) {
    auto it = Vectors().find(name);
    // The std::less<> maps compare a string_view directly, so a std::string is built only the
    // first time a name is set.
    if (it == Vectors().end())
        Vectors().emplace(std::string(name), value);
    else
        it->second = value;
}

Vector4 Shader::GetGlobalVector(std::string_view name) {
    auto it = Vectors().find(name);
    return it == Vectors().end() ? Vector4(0.f) : it->second;
}

bool Shader::HasGlobalVector(std::string_view name) { return Vectors().find(name) != Vectors().end(); }

void Shader::SetGlobalFloat(std::string_view name, float value) {
    auto it = Floats().find(name);
    if (it == Floats().end())
        Floats().emplace(std::string(name), value);
    else
        it->second = value;
}

float Shader::GetGlobalFloat(std::string_view name, float d) {
    auto it = Floats().find(name);
    return it == Floats().end() ? d : it->second;
}

const std::map<std::string, Vector4, std::less<>>& Shader::GlobalVectors() { return Vectors(); }

void Shader::ClearGlobals() {
    Vectors().clear();
    Floats().clear();
}

}  // namespace Engine
