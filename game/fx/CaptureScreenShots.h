#pragma once
// A hook for taking screenshots from a scene; the window's own F12 and
// --screenshot do the work, so each frame it does nothing.
#include "engine/core/Component.h"

class CaptureScreenShots : public Engine::Component {
public:
    void Update() override {}
};
