#pragma once
// A touchscreen. The platform reports fingers as they go down, move and lift;
// at the input step each finger becomes a touch of this frame with a phase and
// the motion since the previous frame. Positions are window pixels with the
// origin at the bottom left and y up.
#include <vector>

#include "engine/input/InputDevice.h"

namespace Engine {

enum class TouchPhase { None, Began, Moved, Stationary, Ended, Canceled };

const char* ToString(TouchPhase phase);

struct Touch {
    int touchId = 0;
    TouchPhase phase = TouchPhase::None;
    Vector2 position{0.f, 0.f};
    Vector2 delta{0.f, 0.f};  // motion since the previous frame
    Vector2 startPosition{0.f, 0.f};
    double startTime = 0.0;  // real seconds of the world clock

    bool isInProgress() const {
        return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
    }
};

class Touchscreen : public InputDevice {
public:
    explicit Touchscreen(std::string name = "Touchscreen") : InputDevice(DeviceKind::Touchscreen, std::move(name)) {}

    // Platform and test side. Without a time the world's real clock is used.
    void BeginTouch(int id, Vector2 position);
    void BeginTouch(int id, Vector2 position, double startTime);
    void MoveTouch(int id, Vector2 position);
    void EndTouch(int id);
    void EndTouch(int id, Vector2 position);
    void CancelTouch(int id);
    // A finger is down (or reported down and not yet seen lifting).
    bool IsDown(int id) const;

    // This frame's touches, oldest first. A touch that ended or was canceled
    // is listed once more, in the frame it ended, with that phase.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The oldest touch of this frame, or null.
    const Touch* primaryTouch() const { return touches_.empty() ? nullptr : &touches_.front(); }
    const Touch* FindTouch(int id) const;
    bool anyTouchInProgress() const;

    void Swap() override;
    void Reset() override;
    bool AnyButtonPressed() const override { return anyTouchInProgress(); }

    static ControlReader ResolveControl(std::string_view control);

private:
    struct Finger {
        int id;
        Vector2 position;
        Vector2 lastReported;
        Vector2 startPosition;
        double startTime;
        bool reported = false;
        bool ended = false;
        bool canceled = false;
        bool endReported = false;
    };
    Finger* FindLive(int id);

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
};

}  // namespace Engine
