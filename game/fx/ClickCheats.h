#pragma once
// A hidden trigger: a quick run of clicks on a button raises an event.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class ClickCheats : public Engine::Component {
public:
    // Listeners are wired by the scene.
    Engine::Event<> OnCheatCalled;
    // Longest gap, in seconds of game time, between two clicks of a run.
    float clickEvery = 0.3f;
    int clicksToStart = 4;
    // Game clock at the last counted click; 0 until the first.
    float lastClick = 0.f;
    int clickCounter = 0;

    // One click. The count is not reset when the event is raised, so every
    // further quick click raises it again; the game clock stands still while
    // the game is frozen, so clicks then always count as quick.
    void ClickButton();
};
