#pragma once
// Scene-wide looks: the sky material and the ambient light.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace Engine {

// Shader name and properties of the gradient sky the renderer draws:
// "_TopColor" overhead, "_HorizonColor" at eye level, "_BottomColor" below,
// "_Exponent" how quickly the horizon gives way (1 when missing).
inline constexpr const char* kGradientSkyShader = "Skybox/Gradient";

class RenderSettings {
public:
    // The sky drawn behind everything; when null, a gradient made from the
    // camera's background colour.
    static std::shared_ptr<Material> skybox;
    // Light from the sky above and bounced from below, added to every lit surface.
    static Color ambientSkyColor;
    static Color ambientGroundColor;
    // The post-processing the renderer applies: bloom of what shines above
    // the threshold (HDR units), and the exposure before tone mapping.
    static float bloomIntensity;
    static float bloomThreshold;
    static float exposure;
    // Whether the directional light casts shadows (from renderers that ask).
    static bool shadows;

    // A gradient sky material with the given colours.
    static std::shared_ptr<Material> MakeGradientSky(const Color& top, const Color& horizon, const Color& bottom,
                                                     float exponent = 1.f);
};

}  // namespace Engine
