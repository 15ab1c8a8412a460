#pragma once
// Shows the whole board: for a moment when a level starts, so the route can
// be planned from the first look, and again for as long as the player holds
// the overview control (its chosen key and pad button, by default Tab and
// the left shoulder; Space, the right shoulder unless another command took
// it, two fingers on the screen, or the HUD's board button). Sits on
// the main camera beside the tracking camera and blends between the follow
// pose and a pose that frames the board for the window's aspect.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/input/ControlBindings.h"

class BoardOverview : public Engine::Component {
public:
    // Seconds the board stays framed when the level starts, then the seconds
    // the glide down to the child takes.
    float introHold = 1.4f;
    float blendInTime = 0.35f;
    float blendOutTime = 0.9f;
    // How steeply the overview looks down, degrees from the horizon.
    float pitchDegrees = 62.f;

    // The board's extent in tiles; set when the board is built.
    void SetBoard(int columns, int rows);
    // The HUD's button holds the overview while it is pressed.
    void SetButtonHeld(bool held) { buttonHeld_ = held; }

    void Update() override;
    void LateUpdate() override;

    // 0 follows the child, 1 shows the whole board.
    float weight() const { return weight_; }
    bool boardKnown() const { return columns_ > 0; }

    // The camera position that frames the box [min, max] looking down at
    // `pitchDegrees`, for a vertical field of view and a width / height
    // aspect; `lookAt` receives the point it looks at.
    static Engine::Vector3 FramingPosition(const Engine::Vector3& min, const Engine::Vector3& max,
                                           float pitchDegrees, float fieldOfViewDegrees, float aspect,
                                           Engine::Vector3& lookAt);
    // Any of the overview controls held this frame, for the bindings in use.
    static bool ControlsHeld();
    static bool ControlsHeld(const Ashgrove::Core::ControlBindings& bindings);

private:
    int columns_ = 0;
    int rows_ = 0;
    float introTimer_ = 0.f;
    float weight_ = 1.f;
    bool buttonHeld_ = false;
    bool haveFollow_ = false;
    Engine::Vector3 followPosition_{0.f};
    Engine::Quaternion followRotation_{1.f, 0.f, 0.f, 0.f};
};
