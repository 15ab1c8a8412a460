/*
 * Turns finger events that arrive at any time into one list of touches per frame. The Begin, Move,
 * End and Cancel calls only edit fingers_; Swap then derives a phase and a delta for each finger
 * and rebuilds touches_, which FindTouch and the path readers use. A finger stays in fingers_
 * until its end has been reported, so its id can appear twice when it is reused quickly.
 */
#include "engine/input/Touchscreen.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/World.h"

namespace Engine {

const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::None: return "None";
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "None";
}

void Touchscreen::BeginTouch(int id, Vector2 position) {
    World* w = World::Current();
    // With no current world the touch is stamped with time 0.
    BeginTouch(id, position, w ? w->time().unscaledTime : 0.0);
}

void Touchscreen::BeginTouch(int id, Vector2 position, double startTime) {
    // A finger of the same id that is still down was lost by the platform:
    // let it end where it was rather than keep two live fingers of one id.
    if (Finger* old = FindLive(id)) old->ended = true;
    fingers_.push_back({id, position, position, position, startTime});
}

Touchscreen::Finger* Touchscreen::FindLive(int id) {
    // Ended and canceled fingers that still wait for Swap are passed over, so late events reach
    // the finger that is down and not its predecessor. Once a finger has ended, a cancel for it
    // finds nothing, so the first of the two wins.
    for (auto it = fingers_.rbegin(); it != fingers_.rend(); ++it)
        if (it->id == id && !it->ended && !it->canceled) return &*it;
    return nullptr;
}

void Touchscreen::MoveTouch(int id, Vector2 position) {
    // Only the latest position is kept; several moves between two frames become one delta in Swap.
    // An id that is not down is ignored.
    if (Finger* f = FindLive(id)) f->position = position;
}

void Touchscreen::EndTouch(int id) {
    if (Finger* f = FindLive(id)) f->ended = true;
}

void Touchscreen::EndTouch(int id, Vector2 position) {
    if (Finger* f = FindLive(id)) {
        f->position = position;
        f->ended = true;
    }
}

void Touchscreen::CancelTouch(int id) {
    if (Finger* f = FindLive(id)) f->canceled = true;
}

// This looks at the fingers themselves, so it turns true right after BeginTouch, while FindTouch
// sees the touch only after the next Swap.
bool Touchscreen::IsDown(int id) const { return const_cast<Touchscreen*>(this)->FindLive(id) != nullptr; }

const Touch* Touchscreen::FindTouch(int id) const {
    // If an ending touch and a new one share the id, the older comes first and is returned. The
    // pointer leads into touches_, which Swap rebuilds, so don't keep it across frames.
    for (auto& t : touches_)
        if (t.touchId == id) return &t;
    return nullptr;
}

bool Touchscreen::anyTouchInProgress() const {
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.isInProgress(); });
}

void Touchscreen::Swap() {
    touches_.clear();
    for (auto& f : fingers_) {
        Touch t;
        t.touchId = f.id;
        t.position = f.position;
        t.startPosition = f.startPosition;
        t.startTime = f.startTime;
        if (!f.reported) {
            // A finger that lifts before its first frame still begins here and
            // ends in the next frame, so nobody misses a quick tap.
            t.phase = TouchPhase::Began;
            f.reported = true;
        } else if (f.ended || f.canceled) {
            t.phase = f.ended ? TouchPhase::Ended : TouchPhase::Canceled;
            // Motion in the last frame is carried by the Ended or Canceled touch itself: last
            // reported at (10,10) and lifted at (14,10), it has a delta of (4,0) and no separate
            // Moved.
            t.delta = f.position - f.lastReported;
            f.endReported = true;
        } else if (f.position != f.lastReported) {
            t.phase = TouchPhase::Moved;
            t.delta = f.position - f.lastReported;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        // This must follow the delta computations above, which need the previous frame's position.
        f.lastReported = f.position;
        touches_.push_back(t);
    }
    // Removal waits until the loop over fingers_ is done. The final touch is already in touches_
    // and stays readable until the next Swap.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.endReported; }),
                   fingers_.end());
}

void Touchscreen::Reset() {
    // Fingers that were down vanish without an Ended or Canceled touch, and later events for their
    // ids are ignored until a new BeginTouch.
    fingers_.clear();
    touches_.clear();
}

namespace {

// "touch3/delta/x" -> touch index 3 and the rest "delta/x"; "primaryTouch/..."
// and the bare controls read the primary touch (index -1).
bool SplitTouchControl(std::string_view control, int& index, std::string& rest) {
    index = -1;
    if (control.rfind("primaryTouch/", 0) == 0) {
        rest = std::string(control.substr(13));
        return true;
    }
    if (control.rfind("touch", 0) == 0) {
        size_t slash = control.find('/');
        // A bare "touch3" names no control of the touch, so it is refused, as are "touch/press"
        // and "touch3x/press" below.
        if (slash == std::string_view::npos) return false;
        std::string_view digits = control.substr(5, slash - 5);
        if (digits.empty()) return false;
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (ec != std::errc() || p != digits.data() + digits.size()) return false;
        rest = std::string(control.substr(slash + 1));
        return true;
    }
    rest = std::string(control);
    return true;
}

}  // namespace

ControlReader Touchscreen::ResolveControl(std::string_view control) {
    int index = -1;
    std::string rest;
    if (!SplitTouchControl(control, index, rest)) return nullptr;
    auto touchOf = [index](const InputDevice& d) -> const Touch* {
        auto& ts = static_cast<const Touchscreen&>(d);
        if (index < 0) return ts.primaryTouch();
        // The index is a place in this frame's list and not a touch id. With ids 7 and 9 down in
        // that order, "touch0" reads 7, and once 7 has ended and been dropped it reads 9. A place
        // past the end gives null, which the readers turn into zero.
        return index < ts.touchCount() ? &ts.touches()[static_cast<size_t>(index)] : nullptr;
    };
    if (rest == "position")
        return [touchOf](const InputDevice& d) {
            const Touch* t = touchOf(d);
            return ControlValue::Vector(t ? t->position : Vector2(0.f));
        };
    if (rest == "startPosition")
        return [touchOf](const InputDevice& d) {
            const Touch* t = touchOf(d);
            return ControlValue::Vector(t ? t->startPosition : Vector2(0.f));
        };
    if (rest == "delta")
        return [touchOf](const InputDevice& d) {
            const Touch* t = touchOf(d);
            return ControlValue::Vector(t ? t->delta : Vector2(0.f));
        };
    if (rest == "delta/x" || rest == "delta/y" || rest == "position/x" || rest == "position/y") {
        // The four names accepted above differ in their first letter, 'd' or 'p', and in their
        // last, so these two characters are enough to choose the vector and the axis.
        bool delta = rest[0] == 'd';
        int axis = rest.back() == 'x' ? 0 : 1;
        return [touchOf, delta, axis](const InputDevice& d) {
            const Touch* t = touchOf(d);
            if (!t) return ControlValue::Scalar(0.f);
            return ControlValue::Scalar(delta ? t->delta[axis] : t->position[axis]);
        };
    }
    if (rest == "press")
        return [touchOf](const InputDevice& d) {
            const Touch* t = touchOf(d);
            return ControlValue::Scalar(t && t->isInProgress() ? 1.f : 0.f);
        };
    return nullptr;
}

}  // namespace Engine
