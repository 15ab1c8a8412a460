#pragma once
// An action: a name, a kind and the bindings that feed it. At the input step
// of every frame an enabled action reads its bindings and raises its
// notifications:
// - a value action is started and performed when its value leaves zero,
//   performed again on every change and canceled when it returns to zero;
// - a button action is started and performed once when pressed (actuation
//   of at least 0.5) and canceled when released (below 0.375);
// - a pass-through action is performed on every change.
// With several bindings the one actuated most drives the action; on a tie the
// one already driving it keeps it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/ControlPath.h"
#include "engine/input/InputBinding.h"
#include "engine/input/Processors.h"

namespace Engine {

class InputActionMap;
class InputActionAsset;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

const char* ToString(InputActionPhase phase);

class InputAction {
public:
    static constexpr float kPressPoint = 0.5f;
    static constexpr float kReleasePoint = 0.375f;

    class CallbackContext {
    public:
        CallbackContext(InputAction& action, InputActionPhase phase, ControlValue value, double time)
            : action_(&action), phase_(phase), value_(value), time_(time) {}

        InputAction& action() const { return *action_; }
        InputActionPhase phase() const { return phase_; }
        bool started() const { return phase_ == InputActionPhase::Started; }
        bool performed() const { return phase_ == InputActionPhase::Performed; }
        bool canceled() const { return phase_ == InputActionPhase::Canceled; }
        double time() const { return time_; }

        // Vector2 reads a scalar as (v, 0); float reads a vector's length.
        template <typename T>
        T ReadValue() const;
        bool ReadValueAsButton() const { return value_.magnitude() >= kPressPoint; }
        float magnitude() const { return value_.magnitude(); }

    private:
        InputAction* action_;
        InputActionPhase phase_;
        ControlValue value_;
        double time_;
    };

    InputAction(InputActionMap& map, std::string name, InputActionType type, std::string expectedControlType = {},
                std::string processors = {}, std::string interactions = {});
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    InputActionType type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    const std::string& processors() const { return processorsText_; }
    const std::string& interactions() const { return interactions_; }
    InputActionMap& actionMap() const { return *map_; }
    // "Player/Move"
    std::string fullName() const;

    Event<const CallbackContext&> started;
    Event<const CallbackContext&> performed;
    Event<const CallbackContext&> canceled;

    bool enabled() const { return enabled_; }
    void Enable();
    // Cancels the action first when it is in progress.
    void Disable();

    InputActionPhase phase() const;
    bool inProgress() const { return inProgress_; }
    template <typename T>
    T ReadValue() const;
    bool IsPressed() const { return value_.magnitude() >= kPressPoint; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool WasPerformedThisFrame() const;
    bool triggered() const { return WasPerformedThisFrame(); }

    // The bindings of the map that feed this action, in order (composites
    // followed by their parts).
    std::vector<const InputBinding*> bindings() const;

private:
    friend class InputActionMap;
    friend class InputActionAsset;

    struct Source {
        ResolvedControl control;
        std::vector<Processor> processors;
        int bindingIndex = -1;
        // Whether the binding passes its set's binding mask, worked out again
        // only when the mask changes: matching groups by text every frame
        // cost more than reading the control.
        mutable uint64_t maskVersion = 0;
        mutable bool passesMask = true;
    };
    // The sides a 2D-vector composite reads; anything else is no side.
    enum Side { kUp, kDown, kLeft, kRight, kSideCount, kNoSide = kSideCount };
    struct CompositePart {
        std::string name;  // lower case
        Side side = kNoSide;
        Source source;
    };
    struct Binding {
        bool composite = false;
        int bindingIndex = -1;
        Source source;  // the control, or the composite's own processors
        std::string compositeType;
        bool vectorComposite = false;  // "2dvector" or "dpad": the kinds that read anything
        int mode = 0;
        std::vector<CompositePart> parts;
    };

    void AddBinding(Binding b) { sources_.push_back(std::move(b)); }
    // The input step: read the bindings and raise what changed.
    void Evaluate(double time);
    ControlValue ReadSource(const Source& s) const;
    ControlValue ReadBinding(const Binding& b) const;
    bool Raise(Event<const CallbackContext&>& e, InputActionPhase phase, ControlValue v, double time);

    InputActionMap* map_;
    std::string name_;
    InputActionType type_;
    std::string expectedControlType_;
    std::string processorsText_;
    std::string interactions_;
    std::vector<Processor> processors_;
    std::vector<Binding> sources_;

    bool enabled_ = false;
    bool inProgress_ = false;
    bool waitForRelease_ = false;
    int drivingSource_ = -1;
    ControlValue value_;
    uint64_t pressedUpdate_ = 0;
    uint64_t releasedUpdate_ = 0;
    uint64_t performedUpdate_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <>
inline Vector2 InputAction::CallbackContext::ReadValue<Vector2>() const {
    return value_.value;
}
template <>
inline float InputAction::CallbackContext::ReadValue<float>() const {
    return value_.isVector ? glm::length(value_.value) : value_.value.x;
}
template <>
inline bool InputAction::CallbackContext::ReadValue<bool>() const {
    return ReadValueAsButton();
}
template <>
inline Vector2 InputAction::ReadValue<Vector2>() const {
    return value_.value;
}
template <>
inline float InputAction::ReadValue<float>() const {
    return value_.isVector ? glm::length(value_.value) : value_.value.x;
}

}  // namespace Engine
