#pragma once
// Keeps a menu panel reachable by gamepad and keys: a direction pressed while
// nothing inside the panel is selected puts the selection on `goSelected`.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/input/UIInputInjecter.h"

class FocusDefect : public Engine::Component {
public:
    // Editor-set, or set by the level selection.
    Engine::Ref<Engine::GameObject> goSelected;
    Engine::Ref<UIInputInjecter> inputActions;

    void Actions();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Attach();
    std::array<MenuActionListener, 4> _listeners;
};
