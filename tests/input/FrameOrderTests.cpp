// Where input lands in the frame: after the physics steps and before Update,
// whatever the time scale.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/input/PlayerInputActions.h"
#include "game/input/UiInput.h"

using Engine::Vector2;

namespace {

// Records what the "Move" action reads in each physics step and frame.
class MoveWatcher : public Engine::Component {
public:
    // Has to be set before the first frame runs, as both methods use it without a check.
    PlayerInputActions* actions = nullptr;
    std::vector<Vector2> inFixed, inUpdate;
    std::vector<bool> escapeDown;
    void FixedUpdate() override { inFixed.push_back(actions->Player.Move().ReadValue<Vector2>()); }
    void Update() override {
        inUpdate.push_back(actions->Player.Move().ReadValue<Vector2>());
        escapeDown.push_back(Engine::Input::GetKeyDown("escape"));
    }
};

}  // namespace

class FrameOrderTest : public InputFixture {};

TEST_F(FrameOrderTest, UpdateSeesThisFramesInputAndPhysicsStepsSeeItNextFrame) {
    auto& kb = Engine::Devices::AddKeyboard();
    PlayerInputActions actions;
    actions.Enable();
    auto& w = world->CreateGameObject("Watcher").AddComponent<MoveWatcher>();
    w.actions = &actions;
    // Runs one frame to get the component going, then drops its records, so index 0 below is the
    // frame of the press.
    Frame();
    w.inFixed.clear();
    w.inUpdate.clear();
    w.escapeDown.clear();

    kb.SetKey("d", true);
    kb.SetKey("escape", true);
    world->RunFrame(0.02f);  // one physics step, then the input step, then Update
    // Nothing changes on the devices in between. The physics step now reads the held key, and
    // escape is no longer newly down, hence true and then false.
    world->RunFrame(0.02f);
    ASSERT_EQ(w.inFixed.size(), 2u);
    ASSERT_EQ(w.inUpdate.size(), 2u);
    EXPECT_EQ(w.inFixed[0], Vector2(0.f)) << "the physics step of the press frame runs before input";
    EXPECT_EQ(w.inUpdate[0], Vector2(1, 0));
    EXPECT_EQ(w.inFixed[1], Vector2(1, 0));
    EXPECT_EQ(w.escapeDown, (std::vector<bool>{true, false}));
}

TEST_F(FrameOrderTest, ActionsFireWhileTimeIsFrozen) {
    auto& pad = Engine::Devices::AddGamepad();
    UiInput ui;
    ui.Enable();
    int ups = 0;
    ui.UiMobile.UP().started.AddListener([&](const auto&) { ++ups; });
    Engine::Time::SetTimeScale(0.f);
    pad.dpad.up.Set(true);
    Frame();
    // The release is needed between the presses: started fires again only after the action has
    // returned to rest.
    pad.dpad.up.Set(false);
    Frame();
    pad.dpad.up.Set(true);
    Frame();
    EXPECT_EQ(ups, 2);
    // The scale is set through a static call and the fixture does not restore it, so it is put
    // back here for later tests. The check above does not abort the test, so this line is reached
    // even when it fails.
    Engine::Time::SetTimeScale(1.f);
}
