#pragma once
// Marks a scene that offers the developer overlay's demonstration window (a
// draggable window of sample buttons, toggles, text fields, sliders and
// scroll bars). The window itself is drawn by the platform's overlay, which
// looks for the scene object "GUI_Demo"; nothing in the game refers to it.
#include "engine/core/Component.h"

class GUI_Demo : public Engine::Component {
public:
    bool showDemoWindow = true;
};
