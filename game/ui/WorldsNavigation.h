#pragma once
// The level selection strip: one panel ("world") of six level buttons per
// page, side by side, sliding to show one world at a time. Every button has
// explicit neighbours (two to a row, running on across worlds), so keys and
// gamepads reach every level, and selecting a button of another world slides
// the strip there.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

class LevelSettings;

class WorldsNavigation : public Engine::Component {
public:
    static constexpr int kLevelsPerWorld = 6;

    // Editor-set.
    Engine::Ref<Engine::RectTransform> content;
    std::vector<Engine::Ref<Engine::RectTransform>> worlds;
    // Editor-set: template names.
    std::string panelPrefab;
    std::string levelPrefab;
    const LevelSettings* firstLevel = nullptr;
    Engine::Ref<Engine::Button> nextButton;
    Engine::Ref<Engine::Button> lastButton;
    int currentIndex = 0;
    int lastButtonSelected = 0;
    std::vector<Engine::Ref<Engine::Selectable>> buttonsNavigation;

    void Start() override;

    void BuildLevelButtons();
    void onSelectButton(int index);
    void TakeMeToIndex();
    void checkButtonStatus();
    void TakeMeToNext();
    void TakeMeToLast();

private:
    void SetFocus(int buttonIndex);
    Engine::TweenHandle _slide;
};
