#pragma once
// Materials: a shader name and named colour, float and texture properties.
// Each renderer owns its material instances, so changing one tile's colour
// leaves the others alone.
//
// What the window's renderer reads:
//   "_Color"           main colour; an alpha below 1 blends (drawn far to near)
//   "_EmissionColor"   added light, in HDR: values far above 1 glow and bloom
//   "_Smoothness"      0..1, the size and strength of highlights (0.25 when missing)
//   "_Open"            0 whole; above 0 the surface dissolves, gone at 0.2
//   "_MainTex"         a registered texture multiplying the colour, placed by the
//                      floats "_MainTexTilingX/Y" (1) and "_MainTexOffsetX/Y" (0)
//   "_AvatarGlow"      strength of the warm light around "_AVATARposition"
//                      (0.8 for the "Tile" shader, else 0), with "_AvatarGlowRadius"
//                      (2.5) and the colour "_AvatarGlowColor"
// A shader name containing "Transparent" blends whatever the alpha; one
// containing "Additive" adds its colour (times alpha) to what lies behind.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

class Material {
public:
    explicit Material(std::string shader = "Lit") : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    std::string name;

    // Setting the value a property has already changes nothing (and keeps
    // the version, so a still frame stays still).
    void SetColor(std::string_view prop, const Color& c) {
        auto it = colors_.find(prop);
        if (it != colors_.end() && it->second == c) return;
        colors_[std::string(prop)] = c;
        Touch();
    }
    Color GetColor(std::string_view prop) const;
    bool HasColor(std::string_view prop) const { return colors_.find(prop) != colors_.end(); }
    void SetFloat(std::string_view prop, float v) {
        auto it = floats_.find(prop);
        if (it != floats_.end() && it->second == v) return;
        floats_[std::string(prop)] = v;
        Touch();
    }
    float GetFloat(std::string_view prop, float defaultValue = 0.f) const;
    bool HasFloat(std::string_view prop) const { return floats_.find(prop) != floats_.end(); }
    void SetTexture(std::string_view prop, std::string textureName) {
        textures_[std::string(prop)] = std::move(textureName);
        Touch();
    }
    // Empty when the property is not set.
    const std::string& GetTexture(std::string_view prop) const;

    // "_Color" is the main colour.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }

    std::shared_ptr<Material> Clone() const {
        auto copy = std::make_shared<Material>(*this);
        copy->Touch();
        return copy;
    }
    // Changes with every property set, and differs between any two materials'
    // states: a frame whose materials kept their versions looks the same.
    uint64_t version() const { return version_; }

    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

private:
    void Touch() { version_ = NextVersion(); }
    static uint64_t NextVersion() {
        static uint64_t next = 0;
        return ++next;
    }

    std::string shader_;
    uint64_t version_ = NextVersion();
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> textures_;
};

}  // namespace Engine
