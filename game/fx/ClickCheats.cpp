/*
 * Counts clicks that follow each other closely and raises the event once the run is long enough.
 */
#include "game/fx/ClickCheats.h"

#include "engine/core/World.h"

void ClickCheats::ClickButton() {
    const float now = static_cast<float>(Engine::Time::time());
    if (lastClick == 0.f) lastClick = now;
    if (now - lastClick <= clickEvery) {
        ++clickCounter;
        lastClick = now;
        if (clickCounter >= clicksToStart) OnCheatCalled.Invoke();
    } else {
        // This click came too late and starts a new run.
        clickCounter = 1;
        lastClick = now;
    }
}
