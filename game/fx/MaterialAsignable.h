#pragma once
// Dresses the renderer of its object in the current theme's material of the
// given name, before its first frame.
#include <string>

#include "engine/core/Component.h"

class MaterialAsignable : public Engine::Component {
public:
    // Editor-set: the name looked up in the current theme.
    std::string materialName;

    void Start() override;
};
