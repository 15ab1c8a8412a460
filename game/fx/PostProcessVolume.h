#pragma once
// The scene's post-processing settings as a scene object carries them. The
// window's renderer has its own bloom and tone mapping; this record is what
// scene scripts hold on to and may hand over.
#include "engine/core/Component.h"

class PostProcessVolume : public Engine::Component {
public:
    bool isGlobal = true;
    float weight = 1.f;
    float bloomIntensity = 0.55f;
    float bloomThreshold = 1.f;
    float exposure = 1.f;
};
