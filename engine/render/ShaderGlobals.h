#pragma once
// Values every material's shader can read without being handed them, such as
// the avatar's position that lights the board around it ("_AVATARposition").
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

class Shader {
public:
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    // (0, 0, 0, 0) when never set.
    static Vector4 GetGlobalVector(std::string_view name);
    static bool HasGlobalVector(std::string_view name);
    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(std::string_view name, float defaultValue = 0.f);
    static const std::map<std::string, Vector4, std::less<>>& GlobalVectors();
    // Forgets every global (tests).
    static void ClearGlobals();
};

}  // namespace Engine
