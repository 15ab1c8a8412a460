#pragma once
// On each level button: tells the level selection which button was selected,
// whether by touch, by navigation or by code.
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

class WorldsNavigation;

class ISelectable : public Engine::Component, public Engine::ISelectHandler {
public:
    Engine::Ref<WorldsNavigation> navigation;
    int index = 0;

    void OnSelect() override;
};
