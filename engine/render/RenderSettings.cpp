/*
 * Defines the render settings' starting values, one set shared by the whole program, and builds
 * gradient sky materials.
 */
#include "engine/render/RenderSettings.h"

namespace Engine {

std::shared_ptr<Material> RenderSettings::skybox;
Color RenderSettings::ambientSkyColor{0.30f, 0.29f, 0.34f, 1.f};
Color RenderSettings::ambientGroundColor{0.10f, 0.08f, 0.08f, 1.f};
float RenderSettings::bloomIntensity = 0.55f;
float RenderSettings::bloomThreshold = 1.f;
float RenderSettings::exposure = 1.f;
bool RenderSettings::shadows = true;

// Each call returns a new material and leaves `skybox` as it was, so the caller has to assign the
// result there itself.
std::shared_ptr<Material> RenderSettings::MakeGradientSky(const Color& top, const Color& horizon, const Color& bottom,
                                                          float exponent) {
    auto m = std::make_shared<Material>(kGradientSkyShader);
    m->name = "GradientSky";
    m->SetColor("_TopColor", top);
    m->SetColor("_HorizonColor", horizon);
    m->SetColor("_BottomColor", bottom);
    m->SetFloat("_Exponent", exponent);
    return m;
}

}  // namespace Engine
