// Devices: frame state of buttons, touches and their phases, the mouse acting
// as a touch, the registry and the simple device queries.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/core/Log.h"
#include "engine/input/ControlPath.h"
#include "engine/input/Input.h"
#include "engine/input/InputRuntime.h"

using Engine::Devices;
using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector2;

// Plays the part of the hardware: a test sets buttons, sticks and touches on the devices, calls
// Frame() so that the input step publishes them, and reads the result through Input, Devices or
// the device itself. What is set before a Frame() call is one frame's input, so the number and
// place of these calls decide which edges and phases a check sees. Devices are reached through
// static registry calls, which is why a test can ask for the current one without passing it
// around.
class DeviceTest : public InputFixture {};

TEST_F(DeviceTest, KeyStateChangesOnlyAtTheInputStepAndQuickTapsAreKept) {
    auto& kb = Devices::AddKeyboard();
    kb.SetKey("escape", true);
    EXPECT_FALSE(Input::GetKey("escape")) << "nothing changes before the frame's input step";
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("escape"));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("escape")) << "went down in the previous frame, not this one";
    EXPECT_TRUE(Input::GetKey("escape"));
    kb.SetKey("escape", false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    EXPECT_FALSE(Input::GetKey("escape"));

    // Down and up between two frames: held for exactly one frame.
    kb.SetKey("space", true);
    kb.SetKey("space", false);
    // The release waits one step: this frame reports the press, the next one the release. Taking
    // just the last value written would leave the key up throughout and lose the tap.
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    Frame();
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_TRUE(Input::GetKeyUp("space"));

    // Older names reach the same keys; unknown names read false.
    kb.SetKey("enter", true);
    Frame();
    // The key was pressed as "enter", so this read and the next pass only if all three spellings
    // lead to one key.
    EXPECT_TRUE(Input::GetKeyDown("return"));
    EXPECT_TRUE(Input::GetKey("Enter"));
    EXPECT_FALSE(Input::GetKey("noSuchKey"));
    // SetKey tells its caller whether the name was known, where GetKey merely reads false.
    EXPECT_FALSE(kb.SetKey("noSuchKey", true));
}

TEST_F(DeviceTest, OneInputStepPerFrameHoweverOftenTheWorldIsAttached) {
    auto& ts = Devices::AddTouchscreen();
    // Attaching twice more, then adding another device, must still leave one listener. With two,
    // the step would run twice a frame, and the second run could find no new motion and turn the
    // Moved touch below into a Stationary one.
    Engine::InputRuntime::Attach(*world);
    Engine::InputRuntime::Attach(*world);
    Devices::AddKeyboard();
    EXPECT_EQ(world->inputPhase.ListenerCount(), 1u);
    // The counter is compared with a baseline, so steps run before this point do not matter: two
    // frames, two steps.
    uint64_t before = Engine::InputRuntime::updateCount();
    ts.BeginTouch(1, {10, 10});
    Frame();
    ts.MoveTouch(1, {20, 10});
    Frame();
    EXPECT_EQ(Engine::InputRuntime::updateCount(), before + 2);
    EXPECT_EQ(ts.primaryTouch()->phase, TouchPhase::Moved);

    // A new world (even at the same address) gets its own hook.
    world.reset();
    // The old world is destroyed first, so the allocator may hand out the same address again. A
    // hook remembered by address alone would then look attached while the new world has no
    // listener.
    world = std::make_unique<Engine::World>();
    Devices::AddMouse();
    EXPECT_EQ(world->inputPhase.ListenerCount(), 1u);
}

TEST_F(DeviceTest, TouchPhasesDeltasAndStartFollowTheFinger) {
    auto& ts = Devices::AddTouchscreen();
    // Lets the clock leave zero first. Otherwise a start time that was never filled in would also
    // pass the comparison with downAt.
    Frame(3);
    // The finger goes down between frames: it starts at the clock of then.
    double downAt = world->time().unscaledTime;
    ts.BeginTouch(7, {100, 200});
    Frame();
    ASSERT_EQ(ts.touchCount(), 1);
    const Engine::Touch* t = ts.primaryTouch();
    EXPECT_EQ(t->touchId, 7);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_EQ(t->delta, Vector2(0.f));
    EXPECT_NEAR(t->startTime, downAt, 1e-9);
    EXPECT_GT(downAt, 0.0);

    ts.MoveTouch(7, {110, 190});
    ts.MoveTouch(7, {130, 180});
    // Both moves fall into one step and add up: (130, 180) minus (100, 200) is (30, -20). The last
    // move alone would be (20, -10).
    Frame();
    // Fetched again after the frame, so the check does not depend on the earlier pointer outliving
    // the step.
    t = ts.primaryTouch();
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    EXPECT_EQ(t->delta, Vector2(30, -20)) << "all motion since the previous frame";
    EXPECT_EQ(t->startPosition, Vector2(100, 200));
    EXPECT_EQ(t->position, Vector2(130, 180));

    Frame();
    EXPECT_EQ(ts.primaryTouch()->phase, TouchPhase::Stationary);
    EXPECT_EQ(ts.primaryTouch()->delta, Vector2(0.f));

    ts.EndTouch(7, {140, 180});
    // The end position counts as motion: (140, 180) minus (130, 180) is (10, 0). It is delivered
    // together with Ended and does not cost an extra Moved frame.
    Frame();
    EXPECT_EQ(ts.primaryTouch()->phase, TouchPhase::Ended);
    EXPECT_EQ(ts.primaryTouch()->delta, Vector2(10, 0));
    Frame();
    EXPECT_EQ(ts.touchCount(), 0) << "an ended touch is listed for one frame only";

    // Canceled touches say so.
    ts.BeginTouch(8, {0, 0});
    Frame();
    ts.CancelTouch(8);
    Frame();
    EXPECT_EQ(ts.primaryTouch()->phase, TouchPhase::Canceled);
}

TEST_F(DeviceTest, TapShorterThanAFrameBeginsAndThenEnds) {
    auto& ts = Devices::AddTouchscreen();
    ts.BeginTouch(1, {5, 5});
    ts.EndTouch(1, {5, 5});
    // Begin and end arrive before the same step, but a touch has one phase per frame, so the end
    // is held back: Began, then Ended, then gone. Code waiting for either phase therefore sees the
    // tap.
    Frame();
    ASSERT_EQ(ts.touchCount(), 1);
    EXPECT_EQ(ts.primaryTouch()->phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(ts.touchCount(), 1);
    EXPECT_EQ(ts.primaryTouch()->phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(ts.touchCount(), 0);
}

TEST_F(DeviceTest, SeveralFingersKeepTheirOrderAndTheOldestIsPrimary) {
    auto& ts = Devices::AddTouchscreen();
    ts.BeginTouch(3, {1, 1});
    Frame();
    ts.BeginTouch(4, {2, 2});
    Frame();
    ASSERT_EQ(ts.touchCount(), 2);
    EXPECT_EQ(ts.touches()[0].touchId, 3);
    EXPECT_EQ(ts.touches()[1].phase, TouchPhase::Began);
    ts.EndTouch(3);
    Frame();
    // One frame would still list touch 3 as Ended, with a count of 2. The second drops it, and
    // touch 4 becomes the oldest and thus the primary one.
    Frame();
    ASSERT_EQ(ts.touchCount(), 1);
    EXPECT_EQ(ts.primaryTouch()->touchId, 4);
    EXPECT_EQ(ts.primaryTouch()->phase, TouchPhase::Stationary);
}

TEST_F(DeviceTest, MouseDragActsAsTouchZeroWhenSwitchedOn) {
    auto& mouse = Devices::AddMouse();
    mouse.MoveTo({50, 60});
    mouse.leftButton.Set(true);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0) << "off by default";
    // Released before the switch is turned on, so the press below is a new one and not a hold
    // carried over.
    mouse.leftButton.Set(false);
    Frame();

    Devices::SetMouseAsTouch(true);
    mouse.leftButton.Set(true);
    Frame();
    ASSERT_NE(Devices::touchscreen(), nullptr) << "a touchscreen is added for the mouse";
    ASSERT_EQ(Input::touchCount(), 1);
    // This is a copy, a snapshot of one frame, so it has to be read again after each Frame().
    Engine::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.touchId, Devices::kMouseTouchId);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(50, 60));

    mouse.MoveTo({80, 20});
    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // From (50, 60) to (80, 20) gives (30, -40), the same reckoning as for a real finger.
    EXPECT_EQ(t.delta, Vector2(30, -40));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    mouse.leftButton.Set(false);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Mouse motion without the button is no touch.
    mouse.MoveTo({0, 0});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Switching it off during a drag cancels the touch.
    mouse.leftButton.Set(true);
    Frame();
    // The button is still down, so no Ended is due. Canceled tells the reader of the touch that
    // the drag broke off and was not completed.
    Devices::SetMouseAsTouch(false);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(DeviceTest, ExtendedTouchReportsTouchesOnlyWhileSomeoneWantsIt) {
    auto& ts = Devices::AddTouchscreen();
    ts.BeginTouch(1, {0, 0});
    Frame();
    EXPECT_TRUE(Engine::ExtendedTouch::activeTouches().empty());
    // Enable counts its users: two calls here need two Disable calls before reporting stops. The
    // list fills at once with the touch already down, without another frame.
    Engine::ExtendedTouch::Enable();
    Engine::ExtendedTouch::Enable();
    EXPECT_EQ(Engine::ExtendedTouch::activeTouches().size(), 1u);
    Engine::ExtendedTouch::Disable();
    EXPECT_TRUE(Engine::ExtendedTouch::enabled()) << "one user still wants it";
    Engine::ExtendedTouch::Disable();
    // A third Disable for two Enables must leave the count at zero. At -1, the next Enable would
    // only bring it back to 0 and reporting would stay off.
    Engine::ExtendedTouch::Disable();
    EXPECT_FALSE(Engine::ExtendedTouch::enabled());
    Engine::ExtendedTouch::Enable();
    EXPECT_TRUE(Engine::ExtendedTouch::enabled()) << "extra disables do not pile up";
}

TEST_F(DeviceTest, AnyKeyCountsKeysButtonsAndTouchesAsTheFirstMouseButton) {
    auto& kb = Devices::AddKeyboard();
    auto& pad = Devices::AddGamepad();
    auto& ts = Devices::AddTouchscreen();
    Frame();
    EXPECT_FALSE(Input::anyKey());
    kb.SetKey("q", true);
    Frame();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    // The key goes up in the same step in which the pad button goes down, so the next true can
    // come only from the pad.
    kb.SetKey("q", false);
    pad.buttonNorth.Set(true);
    Frame();
    EXPECT_TRUE(Input::anyKey());
    pad.buttonNorth.Set(false);
    Frame();
    EXPECT_FALSE(Input::anyKey());
    ts.BeginTouch(1, {3, 3});
    Frame();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    // No mouse has been added in this test, so button 0 is answered by the touch alone, while
    // button 1 stays up.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    ts.EndTouch(1);
    Frame();
    // The touch is still listed as Ended in this frame but no longer counts as held, which is why
    // the up edge and a false anyKey come together.
    EXPECT_FALSE(Input::anyKey());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(DeviceTest, RawAxesReadKeysPadsAndSticksStrongestFirst) {
    auto& kb = Devices::AddKeyboard();
    auto& pad = Devices::AddGamepad();
    auto& joy = Devices::AddJoystick();
    struct Case {
        const char* what;
        std::function<void()> set;
        float horizontal, vertical;
    };
    // Opposite keys cancel: a and d give -1 + 1 = 0. Stick values pass through unrounded, as 0.4
    // and -0.6 show. Where sources disagree the larger magnitude wins and nothing is summed: 1
    // from d against -0.5 from the stick gives 1, not 0.5.
    std::vector<Case> cases = {
        {"nothing", [] {}, 0.f, 0.f},
        {"d", [&] { kb.SetKey("d", true); }, 1.f, 0.f},
        {"left arrow", [&] { kb.SetKey("leftArrow", true); }, -1.f, 0.f},
        {"a and d", [&] { kb.SetKey("a", true), kb.SetKey("d", true); }, 0.f, 0.f},
        {"w", [&] { kb.SetKey("w", true); }, 0.f, 1.f},
        {"down arrow", [&] { kb.SetKey("downArrow", true); }, 0.f, -1.f},
        {"stick", [&] { pad.leftStick.Set({0.4f, -0.6f}); }, 0.4f, -0.6f},
        {"d-pad up", [&] { pad.dpad.up.Set(true); }, 0.f, 1.f},
        {"joystick", [&] { joy.stick.Set({-0.3f, 0.2f}); }, -0.3f, 0.2f},
        {"key beats half stick", [&] { kb.SetKey("d", true), pad.leftStick.Set({-0.5f, 0.f}); }, 1.f, 0.f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The devices live on from case to case. Without the resets a key held in an earlier case
        // would outweigh the weaker stick values of a later one.
        kb.Reset();
        pad.Reset();
        joy.Reset();
        c.set();
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
    }
    // Has to exist before the call below to catch its message. An unknown axis reads 0 and logs,
    // so the caller carries on.
    Engine::LogCapture log;
    EXPECT_EQ(Input::GetAxisRaw("Mouse Wheel"), 0.f);
    EXPECT_TRUE(log.Contains("Input Axis Mouse Wheel is not setup."));
}

TEST_F(DeviceTest, JoystickNamesKeepSlotsOfDevicesThatWentAway) {
    EXPECT_TRUE(Input::GetJoystickNames().empty());
    auto& pad = Devices::AddGamepad("Pad One");
    auto& joy = Devices::AddJoystick("Flight Stick");
    // A keyboard takes no slot, so the list below still has two names.
    Devices::AddKeyboard();
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Pad One", "Flight Stick"}));
    EXPECT_EQ(Devices::gamepad(), &pad);
    Devices::Remove(pad.deviceId());
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"", "Flight Stick"}));
    EXPECT_EQ(Devices::gamepad(), nullptr);
    // A newcomer takes the free slot 0 although it was added after the stick, which keeps index 1.
    // Appending it instead would leave the gap open.
    Devices::AddGamepad("Pad Two");
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Pad Two", "Flight Stick"}));
    // An emptied slot at the end is kept as well; the list does not shrink.
    Devices::Remove(joy.deviceId());
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Pad Two", ""}));
}

TEST_F(DeviceTest, CurrentDeviceIsTheOneAddedOrMadeCurrentLast) {
    auto& a = Devices::AddGamepad("A");
    auto& b = Devices::AddGamepad("B");
    EXPECT_EQ(Devices::gamepad(), &b);
    Devices::MakeCurrent(a.deviceId());
    EXPECT_EQ(Devices::gamepad(), &a);
    // The id is taken first because the reference must not be used once Remove has run.
    int removed = a.deviceId();
    Devices::Remove(removed);
    // With the current device gone, the gamepad still registered takes over; the pointer does not
    // fall to null while one is left.
    EXPECT_EQ(Devices::gamepad(), &b);
    EXPECT_EQ(Devices::Find(removed), nullptr);
}

TEST_F(DeviceTest, ControlPathsResolveAndUnknownOnesReadNothing) {
    auto& kb = Devices::AddKeyboard();
    auto& pad = Devices::AddGamepad();
    auto& ts = Devices::AddTouchscreen();
    auto& joy = Devices::AddJoystick();
    auto& mouse = Devices::AddMouse();
    kb.SetKey("w", true);
    pad.buttonSouth.Set(true);
    pad.dpad.left.Set(true);
    pad.leftStick.Set({0.25f, -0.75f});
    pad.rightTrigger.Set(0.6f);
    // Button() counts from 0 and the paths count from 1, so this is "button2". That is also why
    // "button1" reads 0 below and "button0" is not a control at all.
    joy.Button(1).Set(true);
    mouse.MoveTo({4, 9});
    ts.BeginTouch(1, {10, 20});
    // The touch has to be published once before it moves. The next frame then has a delta of (13,
    // 16) minus (10, 20) = (3, -4), which the delta cases expect.
    Frame();
    ts.MoveTouch(1, {13, 16});
    Frame();
    // A control with a single value is expected in x with y at 0; position, delta, stick and d-pad
    // as a whole fill both.
    struct Case {
        const char* path;
        Engine::InputDevice* device;
        Vector2 value;
    };
    // Stick directions are one-sided: a y of -0.75 reads 0.75 on "down" and 0 on "up". The d-pad
    // as a whole joins its buttons, so left alone gives (-1, 0). "touch1" is a known control even
    // with one finger down and then reads 0.
    std::vector<Case> cases = {
        {"<Keyboard>/w", &kb, {1, 0}},
        {"<Keyboard>/s", &kb, {0, 0}},
        {"<Keyboard>/anyKey", &kb, {1, 0}},
        {"<Gamepad>/buttonSouth", &pad, {1, 0}},
        {"<Gamepad>/buttonEast", &pad, {0, 0}},
        {"<Gamepad>/dpad/left", &pad, {1, 0}},
        {"<Gamepad>/dpad", &pad, {-1, 0}},
        {"<Gamepad>/leftStick", &pad, {0.25f, -0.75f}},
        {"<Gamepad>/leftStick/down", &pad, {0.75f, 0}},
        {"<Gamepad>/leftStick/up", &pad, {0, 0}},
        {"<Gamepad>/leftStick/right", &pad, {0.25f, 0}},
        {"<Gamepad>/leftStick/left", &pad, {0, 0}},
        {"<Gamepad>/rightTrigger", &pad, {0.6f, 0}},
        {"<Joystick>/button2", &joy, {1, 0}},
        {"<Joystick>/button1", &joy, {0, 0}},
        {"<Mouse>/position", &mouse, {4, 9}},
        {"<Touchscreen>/primaryTouch/position", &ts, {13, 16}},
        {"<Touchscreen>/position", &ts, {13, 16}},
        {"<Touchscreen>/delta/x", &ts, {3, 0}},
        {"<Touchscreen>/touch0/delta/y", &ts, {-4, 0}},
        {"<Touchscreen>/touch0/startPosition", &ts, {10, 20}},
        {"<Touchscreen>/touch1/delta/y", &ts, {0, 0}},
        {"<Touchscreen>/primaryTouch/press", &ts, {1, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Engine::ResolveControlPath(c.path);
        // Must stop the test on failure, since kind is dereferenced on the next line.
        ASSERT_TRUE(r.known());
        EXPECT_EQ(*r.kind, c.device->kind());
        Vector2 v = r.read(*c.device).value;
        EXPECT_NEAR(v.x, c.value.x, 1e-6f);
        EXPECT_NEAR(v.y, c.value.y, 1e-6f);
    }
    // The entries fail in different ways: no text, unknown key, unknown control, unknown device,
    // missing angle brackets, a touch index that is no number, and a button number below 1.
    for (const char* unknown : {"", "<Keyboard>/noSuchKey", "<Gamepad>/paddle9", "<Toaster>/lever", "Keyboard/w",
                                "<Touchscreen>/touchX/delta", "<Joystick>/button0"}) {
        auto r = Engine::ResolveControlPath(unknown);
        EXPECT_FALSE(r.known()) << unknown;
        EXPECT_EQ(r.path, unknown) << "the path is kept";
    }
}
