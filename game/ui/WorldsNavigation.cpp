/*
 * Builds the strip once from the chain of levels, then moves it one page at a time. Start builds
 * first because the paging code reads the lists filled there. The paging buttons and the selection
 * of a level button both end in TakeMeToIndex, which turns currentIndex into a slide, a selected
 * button and the state of the paging buttons. Both lists follow chain order, so level index i has
 * its button at buttonsNavigation[i] and its panel at worlds[i / 6].
 */
#include "game/ui/WorldsNavigation.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/input/FocusDefect.h"
#include "game/level/LevelData.h"
#include "game/ui/ISelectable.h"
#include "game/ui/MenuItem.h"

void WorldsNavigation::Start() {
    BuildLevelButtons();
    Engine::Ref<WorldsNavigation> self(this);
    if (nextButton)
        nextButton->onClick.AddListener(this, [self] {
            if (self) self->TakeMeToNext();
        });
    if (lastButton)
        lastButton->onClick.AddListener(this, [self] {
            if (self) self->TakeMeToLast();
        });
    checkButtonStatus();
    TakeMeToIndex();
}

void WorldsNavigation::BuildLevelButtons() {
    worlds.clear();
    int i = 0;
    Engine::GameObject* panel = nullptr;
    // A chain whose last record leads back into it gets one button per
    // record, not buttons for ever.
    std::vector<const LevelSettings*> seen;
    for (const LevelSettings* level = firstLevel; level; level = level->NextLevel()) {
        if (std::find(seen.begin(), seen.end(), level) != seen.end()) break;
        seen.push_back(level);
        // A new panel opens at index 0, 6, 12 and so on, so the seventh level (index 6) starts the
        // second world.
        if (i % kLevelsPerWorld == 0) {
            panel = content ? world().Instantiate(panelPrefab, &content->transform()) : nullptr;
            if (panel) worlds.emplace_back(panel->GetComponent<Engine::RectTransform>());
        }
        // Without a panel there is nowhere to put a button, so the build ends here and keeps what
        // it has made so far.
        if (!panel) break;
        Engine::GameObject* item = world().Instantiate(levelPrefab, &panel->transform());
        if (!item) break;
        if (auto* selectable = item->GetComponentInChildren<ISelectable>(true)) {
            selectable->navigation = this;
            selectable->index = i;
        }
        auto* button = item->GetComponentInChildren<Engine::Selectable>(true);
        // Added even when the item has no Selectable, so that positions keep matching level
        // indexes; readers test the entry for null.
        buttonsNavigation.emplace_back(button);
        if (i == 0 && button)
            if (auto* focus = GetComponent<FocusDefect>()) focus->goSelected = &button->gameObject();
        if (auto* menuItem = item->GetComponent<MenuItem>()) {
            menuItem->level = i + 1;
            menuItem->levelSettings = level;
        }
        ++i;
    }
    // The strip places its worlds now, so the first slide knows where they lie.
    if (content)
        if (auto* layout = content->gameObject().GetComponent<Engine::LayoutGroup>()) layout->SetLayout();
    const int n = static_cast<int>(buttonsNavigation.size());
    // An index past either end gives null, which leaves the first and last buttons without a
    // neighbour on that side.
    auto at = [&](int k) { return k >= 0 && k < n ? buttonsNavigation[k].get() : nullptr; };
    for (int k = 0; k < n; ++k) {
        Engine::Selectable* b = at(k);
        if (!b) continue;
        b->navigation.mode = Engine::Navigation::Mode::Explicit;
        // With two to a row, button 5 gets 4 on its left, 6 on its right (the first of the next
        // world), 3 above and 7 below.
        b->navigation.selectOnLeft = at(k - 1);
        b->navigation.selectOnRight = at(k + 1);
        b->navigation.selectOnUp = at(k - 2);
        b->navigation.selectOnDown = at(k + 2);
    }
}

void WorldsNavigation::checkButtonStatus() {
    const int count = static_cast<int>(worlds.size());
    if (lastButton) lastButton->SetInteractable(currentIndex > 0);
    if (nextButton) nextButton->SetInteractable(currentIndex < count - 1);
}

void WorldsNavigation::SetFocus(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(buttonsNavigation.size())) return;
    if (auto* focus = GetComponent<FocusDefect>())
        if (auto* b = buttonsNavigation[buttonIndex].get()) focus->goSelected = &b->gameObject();
}

void WorldsNavigation::TakeMeToIndex() {
    const int first = currentIndex * kLevelsPerWorld;
    // The selection moves only when the page was turned without selecting a button on it. Next
    // from world 0 with button 2 last selected compares 1 with 0 and selects button 6; stepping
    // from button 5 to 7 compares 1 with 1 and leaves 7 selected.
    if (currentIndex != lastButtonSelected / kLevelsPerWorld && first < static_cast<int>(buttonsNavigation.size()))
        if (auto* es = Engine::EventSystem::current())
            if (auto* b = buttonsNavigation[first].get()) es->SetSelectedGameObject(&b->gameObject());
    // A slide still running is dropped first, or two tweens would pull the strip to different
    // places.
    if (_slide) world().tweens().Kill(_slide, false);
    _slide = {};
    if (content && currentIndex >= 0 && currentIndex < static_cast<int>(worlds.size()) && worlds[currentIndex]) {
        // The strip moves opposite to the world's own offset: a world at x = 800 is shown with the
        // strip at -800.
        _slide = Engine::DoAnchorPosX(*content, -worlds[currentIndex]->anchoredPosition.x, 0.6f);
        if (auto* tween = world().tweens().Get(_slide)) tween->SetEase(Engine::Ease::InBack);
    }
    checkButtonStatus();
    SetFocus(first);
}

void WorldsNavigation::TakeMeToNext() {
    if (currentIndex < static_cast<int>(worlds.size()) - 1) {
        ++currentIndex;
        TakeMeToIndex();
    }
}

void WorldsNavigation::TakeMeToLast() {
    if (currentIndex > 0) {
        --currentIndex;
        TakeMeToIndex();
    }
}

void WorldsNavigation::onSelectButton(int index) {
    // Stored before any page turn, because TakeMeToIndex compares it with the new page.
    lastButtonSelected = index;
    const int w = index / kLevelsPerWorld;
    // One page per call is enough for explicit neighbours: they lie at most two buttons apart, so
    // a step crosses at most one world border.
    if (w > currentIndex) {
        TakeMeToNext();
    } else if (w < currentIndex && currentIndex > 0) {
        --currentIndex;
        TakeMeToIndex();
    }
}
