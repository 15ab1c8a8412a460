/*
 * Tracks a widget's state, shows it as a tint and moves the selection to neighbours. Pointer and
 * selection events set flags, from which EvaluateAndTransition derives a single state and either
 * applies its colour at once or starts a fade. Update advances that fade and also compares the
 * state each time, because a lock from a group above raises no event here. Moves follow explicit
 * links or a search over screen rectangles, and the result goes to the event system, which holds
 * the current selection.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // Forgets a press in progress, so the widget doesn't come back as pressed when it is made
    // interactable again.
    if (!value) pointerDown_ = false;
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAllowInteraction(gameObject()); }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

Graphic* Selectable::ResolveTarget() {
    // Builders may add the image after the widget.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    return targetGraphic.get();
}

void Selectable::OnEnable() {
    // The object may have been selected before this component was enabled, so the flag is read
    // from the event system instead of waiting for OnSelect.
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject()) hasSelection_ = true;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // Clears the flags so that an old hover or press doesn't show when the widget is enabled
    // again.
    pointerInside_ = pointerDown_ = false;
    hasSelection_ = false;
    EvaluateAndTransition(true);
}

// The order of the tests is the priority: a lock hides everything else, a press beats selection,
// and a selected widget under the pointer shows as selected, not highlighted.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateColor(SelectionState s) const {
    Color c = colors.normalColor;
    switch (s) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha too, and the clamp keeps each component in range: 0.78 times 2
    // becomes 1.
    return glm::clamp(c * colors.colorMultiplier, Color(0.f), Color(1.f));
}

// Recomputes the state and heads for its colour. It does nothing when tinting is off or there is
// no graphic.
void Selectable::EvaluateAndTransition(bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = ResolveTarget();
    if (!g) return;
    shownState_ = currentSelectionState();
    Color want = StateColor(shownState_);
    // An inactive widget takes its colour at once, since it can't count on Update to finish a
    // fade.
    if (instant || colors.fadeDuration <= 0.f || !isActiveAndEnabled()) {
        g->SetTint(want);
        fadeLength_ = 0.f;
        fadeTo_ = want;
        return;
    }
    // A fade already heading for this colour goes on. Starting it again on each event would reset
    // its elapsed time and delay its end.
    if (want == fadeTo_ && fadeLength_ > 0.f) return;
    // Starts from the tint now shown, so interrupting a fade causes no jump.
    fadeFrom_ = g->tint();
    fadeTo_ = want;
    fadeElapsed_ = 0.f;
    fadeLength_ = colors.fadeDuration;
}

void Selectable::FlashPressed() {
    if (transition != Transition::ColorTint || !isActiveAndEnabled()) return;
    Graphic* g = ResolveTarget();
    if (!g) return;
    fadeFrom_ = StateColor(SelectionState::Pressed);
    g->SetTint(fadeFrom_);
    // Recording the real state here keeps Update from seeing a difference and replacing the flash
    // with an ordinary fade.
    shownState_ = currentSelectionState();
    fadeTo_ = StateColor(shownState_);
    fadeElapsed_ = 0.f;
    // The flash lasts at least 0.15 s so that it can be seen: the default fade of 0.1 s is
    // lengthened, while one of 0.3 s is kept.
    fadeLength_ = std::max(colors.fadeDuration, 0.15f);
}

void Selectable::Update() {
    // A canvas group above may have locked or freed the widget.
    if (currentSelectionState() != shownState_) EvaluateAndTransition(false);
    if (fadeLength_ <= 0.f) return;
    Graphic* g = ResolveTarget();
    if (!g) return;
    // State shading runs on real time so it still moves over a frozen level.
    fadeElapsed_ += world().time().unscaledDeltaTime;
    float t = Clamp01(fadeElapsed_ / fadeLength_);
    g->SetTint(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
    // A zero length marks the fade as finished, which ends the work in later updates.
    if (t >= 1.f) fadeLength_ = 0.f;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // With navigation set to None, a press still shows the pressed tint but doesn't take the
    // selection.
    if (IsInteractable() && navigation.mode != Navigation::Mode::None)
        if (auto* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

void Selectable::Select() {
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::Navigate(Selectable* target) {
    // A link may lead to a widget that is shown but locked (a level not yet
    // reached): the selection goes there all the same, as long as it is active.
    if (target && target->IsActive())
        if (auto* es = EventSystem::current()) es->SetSelectedGameObject(&target->gameObject());
}

// A direction with no neighbour gives null, which Navigate ignores, so the selection stays where
// it is.
void Selectable::OnMove(AxisEventData& e) {
    switch (e.moveDir) {
        case MoveDirection::Left: Navigate(FindSelectableOnLeft()); break;
        case MoveDirection::Right: Navigate(FindSelectableOnRight()); break;
        case MoveDirection::Up: Navigate(FindSelectableOnUp()); break;
        case MoveDirection::Down: Navigate(FindSelectableOnDown()); break;
        case MoveDirection::None: break;
    }
}

namespace {
// Explicit and None are both refused here: Explicit is answered by its links before this test, and
// None gets no search.
bool AllowsHorizontal(Navigation::Mode m) { return m == Navigation::Mode::Horizontal || m == Navigation::Mode::Automatic; }
bool AllowsVertical(Navigation::Mode m) { return m == Navigation::Mode::Vertical || m == Navigation::Mode::Automatic; }
}  // namespace

Selectable* Selectable::FindSelectableOnLeft() const {
    // An empty link returns null and doesn't fall back to the search.
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnLeft.get();
    return AllowsHorizontal(navigation.mode) ? FindSelectable({-1.f, 0.f}) : nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnRight.get();
    return AllowsHorizontal(navigation.mode) ? FindSelectable({1.f, 0.f}) : nullptr;
}
Selectable* Selectable::FindSelectableOnUp() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnUp.get();
    return AllowsVertical(navigation.mode) ? FindSelectable({0.f, 1.f}) : nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnDown.get();
    return AllowsVertical(navigation.mode) ? FindSelectable({0.f, -1.f}) : nullptr;
}

// Scores each candidate as the cosine of its angle to the direction divided by its distance.
// Straight ahead at 100 pixels scores 0.01, while 100 ahead and 100 aside scores 0.005, so even a
// widget straight ahead at 150 beats the diagonal one.
Selectable* Selectable::FindSelectable(Vector2 dir) const {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || glm::length(dir) <= 0.f) return nullptr;
    dir = glm::normalize(dir);
    UiRectF r = rt->ScreenRect();
    // Start from the edge facing the move, so a wide widget does not prefer
    // what lies beside it.
    Vector2 edgeDir = dir / std::max(std::abs(dir.x), std::abs(dir.y));
    // For a move right from a widget 200 wide centred at x = 300, the search starts at x = 400. A
    // diagonal direction starts from the corner.
    Vector2 from = r.center() + r.size() * edgeDir * 0.5f;
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* s : world().FindObjectsOfType<Selectable>()) {
        // Locked widgets are passed over here, whereas an explicit link may lead to one.
        if (s == this || !s->IsActive() || !s->IsInteractable() || s->navigation.mode == Navigation::Mode::None) continue;
        auto* srt = s->GetComponent<RectTransform>();
        if (!srt) continue;
        Vector2 v = srt->ScreenRect().center() - from;
        float d = glm::dot(dir, v);
        // Drops what lies behind or exactly beside the start, and also a centre on the start point
        // itself, which would make the division below 0 / 0.
        if (d <= 0.f) continue;
        float score = d / glm::dot(v, v);
        // The strict comparison keeps the first of two equal candidates.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

}  // namespace Engine
