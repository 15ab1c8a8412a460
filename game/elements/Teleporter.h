#pragma once
// A teleporter pad. The board builder gives it the colour of its cell, which
// names the pair it belongs to.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Teleporter : public Engine::Component {
public:
    Engine::Color _localColor{1.f, 1.f, 1.f, 1.f};

    // Pads show the colour of their pair.
    void Start() override;
};
