#pragma once
// The player's interface size (75 % to 200 %) on the level's canvases. The
// canvases grow as far as the screen has room for the HUD's top row; the HUD
// then moves its level line under the counters and its buttons above the
// tutorial card when they would meet, and every panel shrinks back to fit.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace Ashgrove::Level::UI {

// The factor the level's canvases take on a screen of `screen` pixels with a
// 1280 x 720 reference matched by aspect.
float EffectiveInterfaceScale(Engine::Vector2 screen);

// On a canvas: keeps its scaler's extra factor at the effective scale.
class InterfaceScaler : public Engine::Component {
public:
    void Update() override;
};

// On the HUD canvas: places the level line, the hint line and the bottom
// buttons for the room the canvas has.
class HudLayout : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::RectTransform> title;
    Engine::Ref<Engine::RectTransform> hintLine;
    std::vector<Engine::Ref<Engine::RectTransform>> bottomButtons;
    float topLeftWidth = 416.f;   // the counters, from the left edge
    float topRightWidth = 396.f;  // the clock and the two buttons, from the right edge
    float tutorialCardWidth = 760.f;
    float tutorialCardTop = 190.f;

    void LateUpdate() override;

private:
    Engine::Ref<Engine::GameObject> _tutorial;
};

// On a panel's backdrop: shrinks the panel's cards to fit the canvas.
class PanelFit : public Engine::Component {
public:
    void Start() override;
    void LateUpdate() override;

private:
    struct Part {
        Engine::Ref<Engine::RectTransform> rect;
        Engine::Vector2 position;
    };
    std::vector<Part> _parts;
    Engine::Vector2 _min{0.f}, _max{0.f};
};

}  // namespace Ashgrove::Level::UI
