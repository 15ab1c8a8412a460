#pragma once
// The HUD's board button: held down (finger or mouse), it shows the whole
// board, as Tab, Space or the gamepad's north button do.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class BoardOverview;

namespace Content {

class HoldToShowBoard : public Engine::Component {
public:
    Engine::Ref<BoardOverview> overview;

    void Update() override;
    void OnDisable() override;
};

// Adds the button to the HUD canvas, in its lower right corner.
Engine::GameObject& BuildBoardButton(Engine::GameObject& canvas, BoardOverview* overview);

}  // namespace Content
