#pragma once
// Lets the current theme set the scene's light: the ambient colours and the
// sun's colour and strength ride on the theme's sky material
// ("_AmbientSkyColor", "_AmbientGroundColor", "_SunColor", "_SunIntensity"),
// and so do the scene's bloom and exposure ("_BloomIntensity", "_Exposure"),
// given to its post-processing volume. Sits on the scene's directional
// light; without a theme nothing changes.
#include "engine/core/Component.h"

class ThemeLighting : public Engine::Component {
public:
    void Start() override;
};
