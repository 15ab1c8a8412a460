/*
 * Turns the readings of an action's bindings into phases, values and callbacks. Evaluate reads
 * each source through ReadBinding and ReadSource, keeps the most actuated one, applies the
 * action's processors and steps the state kept for its type; Raise calls the listeners and tells
 * whether to go on. Pressed, performed and released are stored as update numbers and compared with
 * the current one, so they lapse without being cleared. A listener may disable or destroy the
 * action, so state is written before each Raise and left alone after a failed one.
 */
#include "engine/input/InputAction.h"

#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputRuntime.h"

namespace Engine {

const char* ToString(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Disabled: return "Disabled";
        case InputActionPhase::Waiting: return "Waiting";
        case InputActionPhase::Started: return "Started";
        case InputActionPhase::Performed: return "Performed";
        case InputActionPhase::Canceled: return "Canceled";
    }
    return "Disabled";
}

// processors_ is parsed from the member processorsText_, so the text must be declared before it in
// the class: members are initialized in order of declaration. The map is kept as a pointer and
// must outlive the action.
InputAction::InputAction(InputActionMap& map, std::string name, InputActionType type, std::string expectedControlType,
                         std::string processors, std::string interactions)
    : map_(&map),
      name_(std::move(name)),
      type_(type),
      expectedControlType_(std::move(expectedControlType)),
      processorsText_(std::move(processors)),
      interactions_(std::move(interactions)),
      processors_(ParseProcessors(processorsText_)) {}

// Raise holds its own share of this flag, and so can learn after a callback that the action is
// gone.
InputAction::~InputAction() { *alive_ = false; }

std::string InputAction::fullName() const { return map_->name() + "/" + name_; }

// Derived, not stored. An action in progress reads Performed for a button and Started for the
// other types; Canceled is passed to listeners but not returned here.
InputActionPhase InputAction::phase() const {
    if (!enabled_) return InputActionPhase::Disabled;
    if (!inProgress_) return InputActionPhase::Waiting;
    return type_ == InputActionType::Button ? InputActionPhase::Performed : InputActionPhase::Started;
}

// An update number of 0 stands for "not yet", so the test for 0 keeps an action that was never
// pressed from matching a count that is still 0.
bool InputAction::WasPressedThisFrame() const {
    return pressedUpdate_ != 0 && pressedUpdate_ == InputRuntime::updateCount();
}
bool InputAction::WasReleasedThisFrame() const {
    return releasedUpdate_ != 0 && releasedUpdate_ == InputRuntime::updateCount();
}
bool InputAction::WasPerformedThisFrame() const {
    return performedUpdate_ != 0 && performedUpdate_ == InputRuntime::updateCount();
}

// The map's list is flat, with the parts of a composite right after it. A part belongs to the
// composite before it, whatever its own action says: for a composite of this action with four
// parts the result has five entries. The pointers lead into the map's list and hold only while
// that list is unchanged.
std::vector<const InputBinding*> InputAction::bindings() const {
    std::vector<const InputBinding*> out;
    const auto& all = map_->bindings();
    bool inOwnComposite = false;
    for (auto& b : all) {
        if (b.isPartOfComposite) {
            if (inOwnComposite) out.push_back(&b);
            continue;
        }
        inOwnComposite = b.isComposite && b.action == name_;
        if (b.action == name_) out.push_back(&b);
    }
    return out;
}

// Enabling twice changes nothing, so an action in progress keeps its state.
void InputAction::Enable() {
    if (enabled_) return;
    enabled_ = true;
    inProgress_ = false;
    drivingSource_ = -1;
    value_ = {};
    // A button already held when its action comes on counts only after it
    // has been let go: the press that opened a menu must not also act in it.
    if (type_ == InputActionType::Button) {
        float actuation = 0.f;
        // The strongest source decides, so one held key is enough to make the action wait.
        for (auto& b : sources_) actuation = std::max(actuation, ReadBinding(b).magnitude());
        waitForRelease_ = actuation >= kPressPoint;
    }
    InputRuntime::AttachToCurrentWorld();
}

void InputAction::Disable() {
    if (!enabled_) return;
    // Kept aside because the state is cleared before the listeners run; they then see a disabled
    // action and may enable it again.
    bool wasInProgress = inProgress_;
    inProgress_ = false;
    drivingSource_ = -1;
    value_ = {};
    enabled_ = false;
    if (wasInProgress) {
        releasedUpdate_ = InputRuntime::updateCount();
        World* w = World::Current();
        // Raise returns false here, since the action is already disabled, and nothing depends on
        // the result. Without a current world the time is 0.
        Raise(canceled, InputActionPhase::Canceled, {}, w ? w->time().unscaledTime : 0.0);
    }
}

// Gives a scalar zero when the control is unknown, the binding is masked out or no device fits;
// otherwise the strongest reading among the fitting devices.
ControlValue InputAction::ReadSource(const Source& s) const {
    ControlValue best;
    if (!s.control.known()) return best;
    const InputActionAsset& asset = map_->asset();
    if (s.bindingIndex >= 0) {
        // The mask is tested again only after its version changes, as this runs for each source on
        // each evaluation.
        if (s.maskVersion != asset.bindingMaskVersion()) {
            s.passesMask = asset.BindingPassesMask(map_->bindings()[static_cast<size_t>(s.bindingIndex)]);
            s.maskVersion = asset.bindingMaskVersion();
        }
        if (!s.passesMask) return best;
    }
    bool first = true;
    for (InputDevice* d : Devices::all()) {
        // The kind test also guards the reader, which casts the device to its class unchecked.
        if (d->kind() != *s.control.kind || !asset.UsesDevice(*d)) continue;
        ControlValue v = ApplyAll(s.processors, s.control.read(*d));
        // The first device is taken even at zero, so a stick at rest reads as a zero vector and
        // not as the default scalar. On a tie the earlier device stays.
        if (first || v.magnitude() > best.magnitude()) best = v;
        first = false;
    }
    return best;
}

ControlValue InputAction::ReadBinding(const Binding& b) const {
    if (!b.composite) return ReadSource(b.source);
    if (!b.vectorComposite) return ControlValue::Vector({0.f, 0.f});
    // Each side is the most actuated of its parts.
    float side[kSideCount] = {0.f, 0.f, 0.f, 0.f};
    // Takes the larger value, not the sum: with w and the up arrow both bound to up and held, the
    // side reads 1, not 2. Parts that name no side are skipped.
    for (auto& p : b.parts)
        if (p.side != kNoSide) side[p.side] = std::max(side[p.side], ReadSource(p.source).magnitude());
    const float up = side[kUp], down = side[kDown], left = side[kLeft], right = side[kRight];
    Vector2 v;
    if (b.mode == 2) {
        // Analog: the parts' own values.
        v = {right - left, up - down};
    } else {
        auto pressed = [](float x) { return x >= kPressPoint ? 1.f : 0.f; };
        // Opposite sides cancel out. Up and right give (1, 1), which mode 0 shortens to about
        // (0.71, 0.71); the zero test matters there, since normalizing a zero vector divides by
        // zero.
        v = {pressed(right) - pressed(left), pressed(up) - pressed(down)};
        // Mode 0 keeps diagonals at length 1; mode 1 lets them reach sqrt(2).
        if (b.mode == 0 && (v.x != 0.f || v.y != 0.f)) v = glm::normalize(v);
    }
    // These are the composite's own processors; those of each part were already applied in
    // ReadSource.
    return ApplyAll(b.source.processors, ControlValue::Vector(v));
}

// Returns false when the caller must stop, because the action may no longer exist or be enabled.
bool InputAction::Raise(Event<const CallbackContext&>& e, InputActionPhase phase, ControlValue v, double time) {
    if (!map_->asset().alive()) return false;
    // A copy of the shared pointer, so the flag can still be read if a listener deletes the
    // action. It is tested first below, before any member is touched.
    std::shared_ptr<bool> alive = alive_;
    CallbackContext ctx(*this, phase, v, time);
    e.Invoke(ctx);
    // A listener may have disabled the action or thrown its set away.
    return *alive && map_->asset().alive() && enabled_;
}

void InputAction::Evaluate(double time) {
    if (!enabled_) return;
    ControlValue value;
    int driving = -1;
    // Below any magnitude, so the first source is taken even at rest and the value keeps its
    // scalar or vector form.
    float best = -1.f;
    for (size_t i = 0; i < sources_.size(); ++i) {
        ControlValue v = ReadBinding(sources_[i]);
        float m = v.magnitude();
        // On a tie the source already driving stays. With sources 0 and 1 both at 1 and source 1
        // driving, 0 is picked first and then 1 takes it back.
        if (m > best || (m == best && static_cast<int>(i) == drivingSource_)) {
            best = m;
            value = v;
            driving = static_cast<int>(i);
        }
    }
    // Runs after the choice, so sources compete with their own values while the thresholds below
    // see the processed one.
    value = ApplyAll(processors_, value);
    float actuation = value.magnitude();
    uint64_t now = InputRuntime::updateCount();

    switch (type_) {
        case InputActionType::Value:
            // Leaving zero raises started and performed in the same update. If a started listener
            // disables the action, performed is not raised.
            if (!inProgress_) {
                if (value.isZero()) return;
                inProgress_ = true;
                value_ = value;
                drivingSource_ = driving;
                if (!Raise(started, InputActionPhase::Started, value, time)) return;
                performedUpdate_ = now;
                Raise(performed, InputActionPhase::Performed, value, time);
            } else if (value.isZero()) {
                // Cleared before the callback, so a listener that asks for the phase sees Waiting.
                inProgress_ = false;
                value_ = {};
                drivingSource_ = -1;
                Raise(canceled, InputActionPhase::Canceled, {}, time);
            } else if (value.value != value_.value) {
                // Only a change raises performed again; a stick held still raises nothing.
                value_ = value;
                drivingSource_ = driving;
                performedUpdate_ = now;
                Raise(performed, InputActionPhase::Performed, value, time);
            } else {
                // Another source may now supply the same value, so the driver is updated without
                // an event.
                drivingSource_ = driving;
            }
            break;
        case InputActionType::Button:
            if (waitForRelease_) {
                // Stays silent until the button held at Enable has dropped below the release
                // point; after that the normal press test applies in this same update.
                if (actuation >= kReleasePoint) return;
                waitForRelease_ = false;
            }
            if (!inProgress_) {
                // Starting is judged by the press point and ending by the release point, so a
                // trigger hovering around one of them need not flicker.
                if (actuation < kPressPoint) return;
                inProgress_ = true;
                value_ = value;
                drivingSource_ = driving;
                pressedUpdate_ = now;
                if (!Raise(started, InputActionPhase::Started, value, time)) return;
                performedUpdate_ = now;
                Raise(performed, InputActionPhase::Performed, value, time);
            } else if (actuation < kReleasePoint) {
                inProgress_ = false;
                value_ = {};
                drivingSource_ = -1;
                releasedUpdate_ = now;
                Raise(canceled, InputActionPhase::Canceled, {}, time);
            } else {
                // While held, the value follows the control without raising events.
                value_ = value;
                drivingSource_ = driving;
            }
            break;
        case InputActionType::PassThrough:
            drivingSource_ = driving;
            // This type raises no started or canceled. Each change raises performed, also the one
            // back to zero: 0, 1, 1, 0 raises it twice, the second time with zero.
            if (value.value == value_.value && value.isVector == value_.isVector) return;
            value_ = value;
            inProgress_ = !value.isZero();
            performedUpdate_ = now;
            Raise(performed, InputActionPhase::Performed, value, time);
            break;
    }
}

}  // namespace Engine
