#include "game/fx/BoardOverview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiScreen.h"
#include "game/flow/PlayerOptions.h"
#include "game/input/GameplayShortcuts.h"

namespace {
float SmoothStep(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}
}  // namespace

void BoardOverview::SetBoard(int columns, int rows) {
    columns_ = std::max(1, columns);
    rows_ = std::max(1, rows);
}

bool BoardOverview::ControlsHeld() {
    using Ashgrove::Core::ControlBindings;
    // A level holds the bindings it was built with (reloaded after a
    // rebinding); anywhere else the stored choice is read.
    if (auto* shortcuts = Ashgrove::Core::GameplayShortcuts::Get.get()) return ControlsHeld(shortcuts->bindings());
    return ControlsHeld(ControlBindings::Load());
}

bool BoardOverview::ControlsHeld(const Ashgrove::Core::ControlBindings& bindings) {
    using Ashgrove::Core::ControlBindings;
    using Ashgrove::Core::ControlCommand;
    const Ashgrove::Core::ControlBinding& chosen = bindings.Get(ControlCommand::Overview);
    if (!chosen.key.empty() && Engine::Input::GetKey(chosen.key)) return true;
    for (const std::string& fixed : ControlBindings::FixedKeys(ControlCommand::Overview))
        if (Engine::Input::GetKey(fixed)) return true;
    if (Engine::Gamepad* pad = Engine::Devices::gamepad()) {
        if (!chosen.pad.empty())
            if (Engine::ButtonControl* b = pad->Button(chosen.pad); b && b->isPressed()) return true;
        // The other shoulder too, as long as no command has been given it.
        if (pad->rightShoulder.isPressed() && !bindings.PadOwner("rightShoulder", ControlCommand::Overview))
            return true;
    }
    int fingers = 0;
    for (const Engine::Touch& t : Engine::Input::touches())
        if (t.isInProgress()) ++fingers;
    return fingers >= 2;
}

Engine::Vector3 BoardOverview::FramingPosition(const Engine::Vector3& min, const Engine::Vector3& max,
                                               float pitchDegrees, float fieldOfViewDegrees, float aspect,
                                               Engine::Vector3& lookAt) {
    const float pitch = glm::radians(pitchDegrees);
    // Looking along +z and down; up and right of the view.
    const Engine::Vector3 forward(0.f, -std::sin(pitch), std::cos(pitch));
    const Engine::Vector3 up(0.f, std::cos(pitch), std::sin(pitch));
    const Engine::Vector3 right(1.f, 0.f, 0.f);
    const float tanV = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
    const float tanH = tanV * std::max(0.1f, aspect);
    const Engine::Vector3 centre = (min + max) * 0.5f;

    // The view is shifted sideways and up or down so the box sits in the
    // middle of the frame; then pulled back until every corner fits.
    Engine::Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = {i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
    Engine::Vector3 target = centre;
    float distance = 1.f;
    for (int pass = 0; pass < 3; ++pass) {
        // The nearest distance at which every corner lies inside the frame.
        float need = 0.5f;
        for (const Engine::Vector3& c : corners) {
            const Engine::Vector3 v = c - target;
            const float x = glm::dot(v, right), y = glm::dot(v, up), z = glm::dot(v, forward);
            need = std::max({need, std::abs(x) / tanH - z, std::abs(y) / tanV - z});
        }
        distance = need;
        // Centre the corners' projection: move the look point by the middle
        // of their extents on screen.
        float loX = 1e9f, hiX = -1e9f, loY = 1e9f, hiY = -1e9f;
        const Engine::Vector3 eye = target - forward * distance;
        for (const Engine::Vector3& c : corners) {
            const Engine::Vector3 v = c - eye;
            const float z = std::max(0.01f, glm::dot(v, forward));
            loX = std::min(loX, glm::dot(v, right) / z);
            hiX = std::max(hiX, glm::dot(v, right) / z);
            loY = std::min(loY, glm::dot(v, up) / z);
            hiY = std::max(hiY, glm::dot(v, up) / z);
        }
        target += right * ((loX + hiX) * 0.5f * distance) + up * ((loY + hiY) * 0.5f * distance);
    }
    lookAt = target;
    return target - forward * distance;
}

void BoardOverview::Update() {
    // The tracking camera follows from where it left off, not from the
    // overview pose the last frame showed.
    if (haveFollow_) {
        transform().SetPosition(followPosition_);
        transform().SetRotation(followRotation_);
    }
}

void BoardOverview::LateUpdate() {
    followPosition_ = transform().position();
    followRotation_ = transform().rotation();
    haveFollow_ = true;
    if (!boardKnown()) return;

    // Real time: the overview also answers while a tutorial slide freezes play.
    const float dt = world().time().unscaledDeltaTime;
    introTimer_ += dt;
    const bool wanted = introTimer_ < introHold || buttonHeld_ || ControlsHeld();
    if (Ashgrove::Core::PlayerOptions::ReducedMotion())
        weight_ = wanted ? 1.f : 0.f;  // a cut, not a swing
    else if (wanted)
        weight_ = std::min(1.f, weight_ + dt / std::max(0.01f, blendInTime));
    else
        weight_ = std::max(0.f, weight_ - dt / std::max(0.01f, blendOutTime));
    if (weight_ <= 0.f) return;

    const Engine::Camera* camera = GetComponent<Engine::Camera>();
    const float fov = camera ? camera->fieldOfView : 50.f;
    const Engine::Vector2 screen = Engine::UiScreen::Size();
    const float aspect = screen.y > 0.f ? screen.x / screen.y : 16.f / 9.f;
    // The tiles and a wall's height, with a little air around them; more air
    // above and below for the HUD's bars.
    const Engine::Vector3 min(-0.9f, 0.f, -1.3f);
    const Engine::Vector3 max(static_cast<float>(columns_) - 0.1f, 1.f, static_cast<float>(rows_) + 0.2f);
    Engine::Vector3 look;
    const Engine::Vector3 eye = FramingPosition(min, max, pitchDegrees, fov, aspect, look);

    const float s = SmoothStep(weight_);
    const Engine::Vector3 position = followPosition_ + (eye - followPosition_) * s;
    const Engine::Quaternion overviewRotation = glm::quatLookAtLH(glm::normalize(look - eye), {0.f, 1.f, 0.f});
    transform().SetPosition(position);
    transform().SetRotation(glm::slerp(followRotation_, overviewRotation, s));
}
