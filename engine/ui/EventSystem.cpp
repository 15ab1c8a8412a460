/*
 * Turns mouse and touch input into events on interface objects, and keeps the current selection.
 * Each Update finds the topmost graphic under a pointer and then runs hover, press, drag and
 * release in that order, with the state between frames held per pointer. Handlers are looked up
 * from the object that was hit, so a press, a click and a drag may each go to a different object.
 * Keyboard or gamepad moves and submits skip the pointers and go to the selected object.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

namespace Engine {

namespace {
Ref<EventSystem> g_current;
// Built on first use and shared by all event systems, so a source can be set before any of them
// exists.
EventSystem::PointerSource& Source() {
    static EventSystem::PointerSource source;
    return source;
}

GameObject* ParentObject(GameObject* go) {
    Transform* p = go ? go->transform().parent() : nullptr;
    return p ? &p->gameObject() : nullptr;
}
}  // namespace

EventSystem* EventSystem::current() { return g_current.get(); }

void EventSystem::Awake() { g_current = this; }
void EventSystem::OnEnable() { g_current = this; }
void EventSystem::OnDisable() {
    // Only the current system clears the pointer, so disabling an older one leaves its successor
    // in place.
    if (g_current == this) g_current = nullptr;
}

void EventSystem::Start() {
    if (firstSelectedGameObject) SetSelectedGameObject(firstSelectedGameObject.get());
}

void EventSystem::Update() { ProcessPointers(); }

// Passing null clears the selection. The old object hears OnDeselect while it is still recorded as
// selected; the new one is recorded before its OnSelect runs.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selecting_) {
        // A select handler that selects again would recurse without end.
        Log::Warning("Attempting to select while already selecting an object.");
        return;
    }
    if (selected_.get() == go) return;
    selecting_ = true;
    GameObject* old = selected_.get();
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    selected_ = go;
    ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

bool EventSystem::Move(MoveDirection dir) {
    AxisEventData e;
    e.moveDir = dir;
    switch (dir) {
        case MoveDirection::Left: e.moveVector = {-1.f, 0.f}; break;
        case MoveDirection::Right: e.moveVector = {1.f, 0.f}; break;
        case MoveDirection::Up: e.moveVector = {0.f, 1.f}; break;
        case MoveDirection::Down: e.moveVector = {0.f, -1.f}; break;
        case MoveDirection::None: break;
    }
    return ExecuteEvents::Move(selected_.get(), e);
}

bool EventSystem::Submit() { return ExecuteEvents::Submit(selected_.get()); }

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) const {
    std::vector<RaycastResult> hits;
    auto all = CollectCanvasGraphics(world());
    // Walks the graphics from last to first, so the front of the result is what Raycast treats as
    // topmost.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget) continue;
        if (it->clip && !it->clip->Contains(p)) continue;
        if (!it->hasRect || !it->screenRect.Contains(p) || !it->blocksRaycasts) continue;
        hits.push_back({&g->gameObject(), g, it->canvasIndex});
    }
    return hits;
}

GameObject* EventSystem::Raycast(Vector2 p) const {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId < 0) return mouse_.data.pointerEnter.get() != nullptr;
    // Uses find rather than indexing, so asking about an unknown touch does not create a state for
    // it.
    auto it = touches_.find(pointerId);
    return it != touches_.end() && it->second.data.pointerEnter.get() != nullptr;
}

void EventSystem::SetPointerSource(PointerSource source) { Source() = std::move(source); }

void EventSystem::ProcessPointers() {
    if (Source()) Source()(input);
    if (input.mousePresent) {
        // Only the first mouse button drives presses. Comparing it with the last frame turns a
        // held button into one press and one release.
        bool down = input.mouseButtons[0];
        mouse_.data.pointerId = -1;
        mouse_.data.scrollDelta = input.mouseScroll;
        Pointer(mouse_, input.mousePosition, down && !mouseWasDown_, !down && mouseWasDown_, true);
        mouseWasDown_ = down;
    } else {
        // The mouse left the window (or went away): let go and stop hovering.
        if (mouseWasDown_) Release(mouse_, nullptr);
        mouseWasDown_ = false;
        UpdateHover(mouse_, nullptr);
    }

    std::vector<int> seen;
    for (const auto& t : input.touches) {
        // Must be asked before the next line, which creates the entry.
        bool isNew = touches_.find(t.id) == touches_.end();
        PointerState& st = touches_[t.id];
        st.data.pointerId = t.id;
        st.data.scrollDelta = Vector2(0.f);
        // A touch that starts and ends within one frame is pressed and released in this single
        // call, so a quick tap still clicks.
        Pointer(st, t.position, isNew, t.ended, false);
        if (!t.ended) seen.push_back(t.id);
    }
    // Touches that ended this frame, or vanished from the record, are gone.
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        // A touch reported as ended was already released in Pointer. Only one that vanished
        // without a report is released here, at its last known position.
        bool reported = std::any_of(input.touches.begin(), input.touches.end(),
                                    [&](const PointerInput::Touch& t) { return t.id == it->first; });
        if (!reported) Release(it->second, Raycast(it->second.data.position));
        UpdateHover(it->second, nullptr);
        it = touches_.erase(it);
    }
}

void EventSystem::Pointer(PointerState& st, Vector2 position, bool pressed, bool released, bool hovers) {
    PointerEventData& e = st.data;
    // A new press has no earlier position to measure from, so its movement counts as zero.
    e.delta = pressed ? Vector2(0.f) : position - e.position;
    e.position = position;
    GameObject* over = Raycast(position);
    // A finger only hovers while it touches.
    if (hovers || !released) UpdateHover(st, over);
    if (pressed) Press(st, over);
    if (!pressed && !released) Drag(st);
    if (released) {
        // The last movement reaches the drag handler before the release ends the drag.
        Drag(st);
        Release(st, over);
    }
    if (e.scrollDelta != Vector2(0.f))
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&e](IScrollHandler& h) { h.OnScroll(e); });
}

void EventSystem::UpdateHover(PointerState& st, GameObject* over) {
    PointerEventData& e = st.data;
    // Nothing is sent while the same object stays on top, so moving within it costs no walk up the
    // hierarchy.
    if (over && e.pointerEnter.get() == over) return;
    if (!over && st.hovered.empty()) return;
    std::vector<GameObject*> chain;
    // Ancestors count as hovered too. Moving from one button to another in the same panel sends an
    // exit to the first and an enter to the second, and nothing to the panel.
    for (GameObject* g = over; g; g = ParentObject(g)) chain.push_back(g);
    // Leave what is no longer under the pointer, deepest first; enter what
    // newly is, outermost first. The shared ancestors hear nothing.
    std::vector<Ref<GameObject>> kept;
    for (auto& h : st.hovered) {
        GameObject* g = h.get();
        // An object that no longer exists is dropped without an exit event.
        if (!g) continue;
        if (std::find(chain.begin(), chain.end(), g) != chain.end()) {
            kept.push_back(h);
            continue;
        }
        ExecuteEvents::Execute<IPointerExitHandler>(g, [&e](IPointerExitHandler& x) { x.OnPointerExit(e); });
    }
    // Changed between the two rounds, so exit handlers still see the old object and enter handlers
    // the new one.
    e.pointerEnter = over;
    std::vector<Ref<GameObject>> now;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* g = *it;
        bool was = std::any_of(kept.begin(), kept.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
        if (!was) ExecuteEvents::Execute<IPointerEnterHandler>(g, [&e](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
        now.push_back(g);
    }
    // Stored deepest first, the order in which the next call sends its exits.
    std::reverse(now.begin(), now.end());
    st.hovered = std::move(now);
}

void EventSystem::Press(PointerState& st, GameObject* over) {
    PointerEventData& e = st.data;
    e.eligibleForClick = true;
    e.dragging = false;
    // Set afresh for each press, before the potential-drag handler below gets its chance to turn
    // it off.
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.rawPointerPress = over;
    e.button = PointerButton::Left;

    // Pressing anything that cannot be selected clears the selection.
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    // This only clears; a new selection is left to the handlers that receive the press.
    if (selectable != selected_.get()) SetSelectedGameObject(nullptr);

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&e](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // When nobody takes the press itself, the click handler holds it, so that Release has
    // something to match.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    e.pointerPress = pressed;
    e.clickCount = 1;

    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    e.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&e](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Drag(PointerState& st) {
    PointerEventData& e = st.data;
    GameObject* drag = e.pointerDrag.get();
    if (!drag || e.delta == Vector2(0.f)) return;
    if (!e.dragging) {
        // Measured from where the press began, so slow movement adds up: with a threshold of 10,
        // steps of 4 pixels start the drag on the third. Once dragging, moving back does not stop
        // it.
        if (e.useDragThreshold && glm::length(e.position - e.pressPosition) < dragThreshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&e](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
    }
    // A drag that belongs to someone else (a scroll view under a button)
    // takes the press away: the button will not click.
    if (GameObject* press = e.pointerPress.get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&e](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        // With the press forgotten, Release will not send this object a second pointer-up.
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(drag, [&e](IDragHandler& h) { h.OnDrag(e); });
}

// Sends pointer-up, then the click, then the end of the drag, and clears the press state last
// because the handlers receive the same event data.
void EventSystem::Release(PointerState& st, GameObject* over) {
    PointerEventData& e = st.data;
    GameObject* press = e.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&e](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // The click handler is looked up again where the pointer was let go: pressing a button and
    // releasing over another does not click either.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (press && press == clickHandler && e.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&e](IPointerClickHandler& h) { h.OnPointerClick(e); });
    // Sent only if the drag really began, so it pairs with OnBeginDrag.
    if (GameObject* drag = e.pointerDrag.get(); drag && e.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&e](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.dragging = false;
}

}  // namespace Engine
