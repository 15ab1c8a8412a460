// The player's action set: its shape, what each device drives "Move" to in
// each map, the notification sequences, schemes and callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "InputFixture.h"
#include "game/input/PlayerInputActions.h"

using Engine::Devices;
using Engine::Vector2;

namespace {

// Feeds a keyboard, gamepad, joystick and touchscreen by hand and checks what the Move actions of
// the three maps make of them. SetUp builds the set and enables it, so a test changes a device,
// calls Frame() to have the bindings evaluated, and then reads the value, the phase or the
// recorded notifications. An ActionRecorder removes its listeners when it is destroyed, so it must
// go before the set whose action it listens to.
class PlayerInputActionsTest : public InputFixture {
protected:
    void SetUp() override {
        // Comes first because it resets the registry and makes the world; devices added earlier
        // would be lost.
        InputFixture::SetUp();
        keyboard = &Devices::AddKeyboard();
        gamepad = &Devices::AddGamepad("Pad");
        joystick = &Devices::AddJoystick("Stick");
        touchscreen = &Devices::AddTouchscreen();
        actions = std::make_unique<PlayerInputActions>();
        actions->Enable();
    }
    void TearDown() override {
        // The set goes while the world and the devices it reads still exist.
        actions.reset();
        InputFixture::TearDown();
    }

public:
    // Public because the Move cases reach these members through a PlayerInputActionsTest
    // reference, which protected access forbids even inside a derived test. The pointers refer to
    // registered devices and hold until TearDown resets the registry.
    Engine::Keyboard* keyboard = nullptr;
    Engine::Gamepad* gamepad = nullptr;
    Engine::Joystick* joystick = nullptr;
    Engine::Touchscreen* touchscreen = nullptr;
    std::unique_ptr<PlayerInputActions> actions;
};

struct CompositeShape {
    const char* name;
    const char* path;
    std::vector<std::string> parts;
};

}  // namespace

TEST_F(PlayerInputActionsTest, DescriptionHasTheThreeMapsCompositesAndSchemes) {
    auto* asset = actions->asset();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->name(), "PlayerInputActions");
    ASSERT_EQ(asset->actionMaps().size(), 3u);
    EXPECT_EQ(asset->actionMaps()[0]->name(), "Player");
    EXPECT_EQ(asset->actionMaps()[1]->name(), "PlayerWeb");
    EXPECT_EQ(asset->actionMaps()[2]->name(), "PlayerTVOs");
    for (auto& map : asset->actionMaps()) {
        ASSERT_EQ(map->actions().size(), 1u);
        EXPECT_EQ(map->actions()[0]->name(), "Move");
        EXPECT_EQ(map->actions()[0]->type(), Engine::InputActionType::Value);
        EXPECT_EQ(map->actions()[0]->expectedControlType(), "");
    }

    // Composites of each map in order, with their part names as written.
    auto composites = [](const Engine::InputActionMap& map) {
        std::vector<std::pair<std::string, std::string>> out;
        // Keeps the composite headers alone; their parts stand in the same flat list and are
        // passed over.
        for (auto& b : map.bindings())
            if (b.isComposite) out.emplace_back(b.name, b.path);
        return out;
    };
    using P = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(composites(actions->Player.Get()),
              (P{{"TouchDash", "2DVector(mode=1)"}, {"WASD", "2DVector"}, {"ControlGamePad", "2DVector"},
                 {"ControlJoystick", "2DVector"}, {"2D Vector", "2DVector"}, {"Touch", "2DVector"},
                 {"Arrows", "2DVector"}}));
    // Two composites here share the name "ControlJoystick", so a name does not identify one. The
    // whole list is compared in order instead.
    EXPECT_EQ(composites(actions->PlayerWeb.Get()),
              (P{{"ControlJoystick", "2DVector"}, {"WASD", "2DVector"}, {"ControlJoystick", "2DVector"},
                 {"ControlDpad", "2DVector"}, {"Arrows", "2DVector"}}));
    EXPECT_EQ(composites(actions->PlayerTVOs.Get()), (P{{"ControlJoystick", "2DVector"}}));

    // Each header is followed by its four parts, so the composite at place n in the list above,
    // counted from 0, starts at index 5n. "ControlGamePad" is at place 2, with its header at 10
    // and its up part at 11; "Touch" is at place 5, with its header at 25. Adding a binding in
    // front shifts all the indexes used below.
    const auto& player = actions->Player.Get().bindings();
    EXPECT_EQ(player[1].name, "Up");
    EXPECT_EQ(player[2].name, "Down");
    // The letter case of part names is kept as written, hence "left" beside "Right".
    EXPECT_EQ(player[3].name, "left");
    EXPECT_EQ(player[4].name, "Right");
    EXPECT_EQ(player[1].path, "<Touchscreen>/touch0/delta/y");
    EXPECT_EQ(player[3].path, "<Touchscreen>/touch0/delta/x");
    // The d-pad down part of "ControlGamePad" carries the "Touch" group; its
    // neighbours none.
    EXPECT_EQ(player[11].path, "<Gamepad>/dpad/up");
    EXPECT_EQ(player[11].groups, "");
    EXPECT_EQ(player[12].path, "<Gamepad>/dpad/down");
    EXPECT_EQ(player[12].groups, "Touch");
    // "Touch": both vertical parts read the primary touch's x delta, left has
    // no control but a group, right neither.
    EXPECT_EQ(player[25].name, "Touch");
    EXPECT_EQ(player[26].path, "<Touchscreen>/delta/x");
    EXPECT_EQ(player[27].path, "<Touchscreen>/delta/x");
    EXPECT_EQ(player[28].path, "");
    EXPECT_EQ(player[28].groups, "Touch");
    EXPECT_EQ(player[29].path, "");
    EXPECT_EQ(player[29].groups, "");

    // Enumeration and Contains cover all three actions of this set only.
    std::vector<Engine::InputAction*> all(actions->begin(), actions->end());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], &actions->Player.Move());
    EXPECT_EQ(all[1], &actions->PlayerWeb.Move());
    EXPECT_EQ(all[2], &actions->PlayerTVOs.Move());
    // Has actions with the same names, so Contains must go by the object and not by its name.
    PlayerInputActions other;
    EXPECT_TRUE(actions->Contains(&actions->PlayerWeb.Move()));
    EXPECT_FALSE(actions->Contains(&other.Player.Move()));
}

// An unknown path reads nothing instead of raising an error, so a misspelt binding would otherwise
// show up just as a dead control.
TEST_F(PlayerInputActionsTest, EveryBoundPathNamesAKnownControl) {
    for (auto& map : actions->asset()->actionMaps())
        for (auto& b : map->bindings()) {
            // A composite's path names its kind, such as "2DVector", and an empty path is a part
            // left without a control. Neither would resolve.
            if (b.isComposite || b.path.empty()) continue;
            EXPECT_TRUE(Engine::ResolveControlPath(b.path).known()) << b.path;
        }
}

namespace {

// One input with the value that Move should then have in each of the three maps.
struct MoveCase {
    const char* what;
    std::function<void(PlayerInputActionsTest&)> press;
    Vector2 player, web, tv;
};

}  // namespace

// The same setup under its own suite name, so the table can be picked by a test filter.
class PlayerMoveValues : public PlayerInputActionsTest {};

TEST_F(PlayerMoveValues, EachControlDrivesMoveInEachMap) {
    // Two perpendicular parts are scaled to length 1: (1, 1) divided by the square root of 2 is
    // about (0.71, 0.71). Diagonal movement is thus no faster than straight movement.
    const float d = std::sqrt(0.5f);
    using T = PlayerInputActionsTest;
    // Parts act like buttons and count as 0 or 1, so a stick at 0.8 gives a full 1 and one at 0.3
    // gives 0. In these cases the joystick drives Player alone, the right stick PlayerWeb alone,
    // and PlayerTVOs answers to nothing but the left stick.
    std::vector<MoveCase> cases = {
        {"W", [](T& t) { t.keyboard->SetKey("w", true); }, {0, 1}, {0, 1}, {0, 0}},
        {"S", [](T& t) { t.keyboard->SetKey("s", true); }, {0, -1}, {0, -1}, {0, 0}},
        {"A", [](T& t) { t.keyboard->SetKey("a", true); }, {-1, 0}, {-1, 0}, {0, 0}},
        {"D", [](T& t) { t.keyboard->SetKey("d", true); }, {1, 0}, {1, 0}, {0, 0}},
        {"W and D", [](T& t) { t.keyboard->SetKey("w", true), t.keyboard->SetKey("d", true); }, {d, d}, {d, d}, {0, 0}},
        {"up arrow", [](T& t) { t.keyboard->SetKey("upArrow", true); }, {0, 1}, {0, 1}, {0, 0}},
        {"down arrow", [](T& t) { t.keyboard->SetKey("downArrow", true); }, {0, -1}, {0, -1}, {0, 0}},
        {"left arrow", [](T& t) { t.keyboard->SetKey("leftArrow", true); }, {-1, 0}, {-1, 0}, {0, 0}},
        {"right arrow", [](T& t) { t.keyboard->SetKey("rightArrow", true); }, {1, 0}, {1, 0}, {0, 0}},
        {"d-pad up", [](T& t) { t.gamepad->dpad.up.Set(true); }, {0, 1}, {0, 1}, {0, 0}},
        {"d-pad down (group Touch)", [](T& t) { t.gamepad->dpad.down.Set(true); }, {0, -1}, {0, -1}, {0, 0}},
        {"d-pad left", [](T& t) { t.gamepad->dpad.left.Set(true); }, {-1, 0}, {-1, 0}, {0, 0}},
        {"d-pad right", [](T& t) { t.gamepad->dpad.right.Set(true); }, {1, 0}, {1, 0}, {0, 0}},
        // Sticks: the web and television maps invert the vertical axis.
        {"left stick up", [](T& t) { t.gamepad->leftStick.Set({0, 1}); }, {0, 1}, {0, -1}, {0, -1}},
        {"left stick down", [](T& t) { t.gamepad->leftStick.Set({0, -1}); }, {0, -1}, {0, 1}, {0, 1}},
        {"left stick left", [](T& t) { t.gamepad->leftStick.Set({-1, 0}); }, {-1, 0}, {-1, 0}, {-1, 0}},
        {"left stick right", [](T& t) { t.gamepad->leftStick.Set({0.8f, 0}); }, {1, 0}, {1, 0}, {1, 0}},
        // A part counts only from half way.
        {"left stick nudged", [](T& t) { t.gamepad->leftStick.Set({0.3f, 0.3f}); }, {0, 0}, {0, 0}, {0, 0}},
        {"right stick up", [](T& t) { t.gamepad->rightStick.Set({0, 1}); }, {0, 0}, {0, -1}, {0, 0}},
        {"right stick right", [](T& t) { t.gamepad->rightStick.Set({1, 0}); }, {0, 0}, {1, 0}, {0, 0}},
        {"joystick stick up", [](T& t) { t.joystick->stick.Set({0, 1}); }, {0, 1}, {0, 0}, {0, 0}},
        {"joystick stick left", [](T& t) { t.joystick->stick.Set({-1, 0}); }, {-1, 0}, {0, 0}, {0, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting and then running a frame brings Move back to rest, so a case is measured from
        // zero and not from what the previous one held. The touchscreen is left out as no case
        // uses it.
        keyboard->Reset();
        gamepad->Reset();
        joystick->Reset();
        Frame();
        c.press(*this);
        Frame();
        // Compares with a tolerance, because the diagonal values come out of a square root and may
        // differ in the last digits.
        auto near = [](Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f; };
        Vector2 p = actions->Player.Move().ReadValue<Vector2>();
        Vector2 w = actions->PlayerWeb.Move().ReadValue<Vector2>();
        Vector2 t = actions->PlayerTVOs.Move().ReadValue<Vector2>();
        EXPECT_TRUE(near(p, c.player)) << "Player (" << p.x << ", " << p.y << ")";
        EXPECT_TRUE(near(w, c.web)) << "PlayerWeb (" << w.x << ", " << w.y << ")";
        EXPECT_TRUE(near(t, c.tv)) << "PlayerTVOs (" << t.x << ", " << t.y << ")";
    }
}

TEST_F(PlayerInputActionsTest, HeldKeyStartsAndPerformsOnceThenCancelsOnRelease) {
    ActionRecorder rec(actions->Player.Move());
    keyboard->SetKey("w", true);
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"started (0.00, 1.00)", "performed (0.00, 1.00)"}));
    // Performed is passed through during the notification; while the key is held the action
    // settles at Started.
    EXPECT_EQ(actions->Player.Move().phase(), Engine::InputActionPhase::Started);
    Frame(5);
    EXPECT_TRUE(rec.Take().empty()) << "holding the key raises nothing more";
    keyboard->SetKey("d", true);
    Frame();
    // The value goes from (0, 1) to the diagonal without touching zero, so it is performed again
    // but not started again. Releasing W below works the same way.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"performed (0.71, 0.71)"}));
    keyboard->SetKey("w", false);
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"performed (1.00, 0.00)"}));
    keyboard->SetKey("d", false);
    Frame();
    // Only the release of the last part brings the value to zero, and that is told as canceled,
    // not as one more performed.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"canceled (0.00, 0.00)"}));
    EXPECT_EQ(actions->Player.Move().phase(), Engine::InputActionPhase::Waiting);
}

TEST_F(PlayerInputActionsTest, StickMovingThenReturningPerformsOnEachChange) {
    ActionRecorder rec(actions->Player.Move());
    gamepad->leftStick.Set({0.2f, 0.f});
    Frame();
    EXPECT_TRUE(rec.Take().empty()) << "below half way no part is pressed";
    gamepad->leftStick.Set({0.6f, 0.f});
    Frame();
    gamepad->leftStick.Set({0.9f, 0.f});  // same parts pressed: same value
    Frame();
    // Both axes are past half way, so right and up are pressed together and the value jumps to the
    // diagonal.
    gamepad->leftStick.Set({0.7f, 0.7f});
    Frame();
    gamepad->leftStick.Set({0.f, 0.9f});
    Frame();
    gamepad->leftStick.Set({0.f, 0.f});
    Frame();
    // Of the six stick positions, 0.2 and 0.9 raise nothing, 0.6 starts and performs, the next two
    // perform once each and the return to the centre cancels.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"started (1.00, 0.00)", "performed (1.00, 0.00)",
                                                    "performed (0.71, 0.71)", "performed (0.00, 1.00)",
                                                    "canceled (0.00, 0.00)"}));
}

TEST_F(PlayerInputActionsTest, TouchCompositesNeverMoveTheAvatar) {
    ActionRecorder rec(actions->Player.Move());
    touchscreen->BeginTouch(1, {100, 100});
    Frame();
    for (int i = 1; i <= 10; ++i) {
        // Positions are absolute and counted from (100, 100): i = 2 gives (160, 10). Each frame
        // therefore carries a delta of (30, -45), far beyond the half that makes a stick part
        // count.
        touchscreen->MoveTouch(1, {100.f + 30.f * i, 100.f - 45.f * i});
        Frame();
        // Proves that the motion did arrive; without it a zero Move might just mean that no touch
        // was delivered.
        ASSERT_EQ(touchscreen->primaryTouch()->phase, Engine::TouchPhase::Moved);
        EXPECT_EQ(actions->Player.Move().ReadValue<Vector2>(), Vector2(0.f));
    }
    touchscreen->EndTouch(1);
    Frame();
    // Reading the value after each frame could miss a start and cancel raised within one step; the
    // empty record rules that out.
    EXPECT_TRUE(rec.Take().empty());
}

TEST_F(PlayerInputActionsTest, GroupedBindingsAreLiveWithoutMaskAndMaskedOutByOtherGroup) {
    // No mask: the "Touch"-labelled d-pad down works though no touch is used.
    gamepad->dpad.down.Set(true);
    Frame();
    EXPECT_EQ(actions->Player.Move().ReadValue<Vector2>(), Vector2(0, -1));
    gamepad->dpad.down.Set(false);
    Frame();

    Engine::InputBinding mask;
    // Spelled as in the asset's scheme. Another spelling would match no group and shut out the "a"
    // key below as well.
    mask.groups = "MoseKeyboard";
    actions->bindingMask(mask);
    ASSERT_TRUE(actions->bindingMask().has_value());
    gamepad->dpad.down.Set(true);
    Frame();
    EXPECT_EQ(actions->Player.Move().ReadValue<Vector2>(), Vector2(0.f)) << "group Touch is masked out";
    gamepad->dpad.down.Set(false);
    keyboard->SetKey("upArrow", true);  // no group at all
    Frame();
    // While a mask is set, a binding without any group is shut out too; it does not count as
    // belonging to all groups.
    EXPECT_EQ(actions->Player.Move().ReadValue<Vector2>(), Vector2(0.f));
    keyboard->SetKey("upArrow", false);
    keyboard->SetKey("a", true);
    Frame();
    EXPECT_EQ(actions->Player.Move().ReadValue<Vector2>(), Vector2(-1, 0));
    // With nullopt the mask is gone, and the arrow key that read (0, 0) a moment ago gives (0, 1).
    actions->bindingMask(std::nullopt);
    keyboard->SetKey("a", false);
    keyboard->SetKey("upArrow", true);
    Frame();
    EXPECT_EQ(actions->Player.Move().ReadValue<Vector2>(), Vector2(0, 1));
}

TEST_F(PlayerInputActionsTest, DevicesListLimitsWhatFeedsTheSet) {
    Engine::Gamepad& second = Devices::AddGamepad("Second");
    actions->devices(std::vector<Engine::InputDevice*>{&second});
    // Stays pressed to the end of the test: it is ignored while the list names the second pad
    // alone, and it supplies the (0, 1) once the list is lifted.
    gamepad->dpad.up.Set(true);
    Frame();
    EXPECT_EQ(actions->Player.Move().ReadValue<Vector2>(), Vector2(0.f));
    second.dpad.left.Set(true);
    Frame();
    EXPECT_EQ(actions->Player.Move().ReadValue<Vector2>(), Vector2(-1, 0));
    ASSERT_TRUE(actions->devices().has_value());
    EXPECT_EQ(actions->devices()->size(), 1u);
    // The reference "second" must not be used after this line.
    Devices::Remove(second.deviceId());
    // The list is still set here, merely empty, which is a different state from the nullopt passed
    // next.
    EXPECT_TRUE(actions->devices()->empty()) << "a device that went away drops out";
    actions->devices(std::nullopt);
    Frame();
    EXPECT_EQ(actions->Player.Move().ReadValue<Vector2>(), Vector2(0, 1));
}

TEST_F(PlayerInputActionsTest, SchemesAreFoundByNameAndCached) {
    const auto& schemes = actions->controlSchemes();
    ASSERT_EQ(schemes.size(), 2u);
    EXPECT_EQ(schemes[0].name, "MoseKeyboard");
    EXPECT_EQ(schemes[1].name, "Touch");

    const Engine::InputControlScheme& mk = actions->MoseKeyboardScheme();
    EXPECT_EQ(mk.name, "MoseKeyboard");
    EXPECT_EQ(mk.bindingGroup, "MoseKeyboard");
    ASSERT_EQ(mk.deviceRequirements.size(), 1u);
    EXPECT_EQ(mk.deviceRequirements[0].controlPath, "<Keyboard>");
    EXPECT_FALSE(mk.deviceRequirements[0].isOptional);
    const Engine::InputControlScheme& touch = actions->TouchScheme();
    EXPECT_EQ(touch.name, "Touch");
    EXPECT_EQ(touch.bindingGroup, "Touch");
    ASSERT_EQ(touch.deviceRequirements.size(), 1u);
    EXPECT_EQ(touch.deviceRequirements[0].controlPath, "<Touchscreen>");
    EXPECT_FALSE(touch.deviceRequirements[0].isOptional);

    // The index is kept: renaming the scheme afterwards does not lose it.
    actions->asset()->controlSchemes()[1].name = "Renamed";
    // Compares addresses, as the name no longer matches. A new search for "Touch" would find
    // nothing, so the call made before the rename is what lets this one succeed.
    EXPECT_EQ(&actions->TouchScheme(), &touch);
}

namespace {

struct MoveListener : IPlayerActions {
    std::vector<Engine::InputActionPhase> phases;
    // Stores the phase as seen inside the callback, the one moment at which Performed can be
    // observed.
    void OnMove(const Engine::InputAction::CallbackContext& c) override { phases.push_back(c.phase()); }
};

}  // namespace

TEST_F(PlayerInputActionsTest, SetCallbacksMovesTheThreeNotificationsToTheNewObject) {
    using Ph = Engine::InputActionPhase;
    MoveListener first, second;
    int others = 0;
    // Added directly to the action and not through SetCallbacks, so swapping the callback object
    // must leave it in place.
    actions->Player.Move().performed.AddListener([&](const auto&) { ++others; });

    actions->Player.SetCallbacks(&first);
    keyboard->SetKey("w", true);
    Frame();
    EXPECT_EQ(first.phases, (std::vector<Ph>{Ph::Started, Ph::Performed}));

    // The key is still held during the swap, so the second object hears the end of a press whose
    // start went to the first.
    actions->Player.SetCallbacks(&second);
    keyboard->SetKey("w", false);
    Frame();
    EXPECT_EQ(first.phases.size(), 2u) << "the old object hears nothing more";
    EXPECT_EQ(second.phases, (std::vector<Ph>{Ph::Canceled}));

    // Passing null takes the old object off without putting another in its place.
    actions->Player.SetCallbacks(nullptr);
    keyboard->SetKey("s", true);
    Frame();
    EXPECT_EQ(second.phases.size(), 1u);
    // One performed came from W and one from S, the latter while no callback object was set.
    // Releasing W raised canceled, which this listener does not count.
    EXPECT_EQ(others, 2) << "listeners added by others stay";

    // The other maps' callbacks are their own.
    struct WebListener : IPlayerWebActions {
        int calls = 0;
        void OnMove(const Engine::InputAction::CallbackContext&) override { ++calls; }
    } web;
    // Set while S is still down, after its start was raised. The release is all that remains to be
    // heard, hence exactly one call.
    actions->PlayerWeb.SetCallbacks(&web);
    keyboard->SetKey("s", false);
    Frame();
    EXPECT_EQ(web.calls, 1);
}

TEST_F(PlayerInputActionsTest, SetStartsDisabledAndEnablesAllMapsTogether) {
    PlayerInputActions fresh;
    EXPECT_FALSE(fresh.Player.enabled());
    EXPECT_FALSE(fresh.PlayerWeb.enabled());
    EXPECT_FALSE(fresh.PlayerTVOs.enabled());
    // Declared after the set, so it is destroyed before it and can still take its listeners off.
    ActionRecorder rec(fresh.Player.Move());
    keyboard->SetKey("d", true);
    Frame();
    EXPECT_TRUE(rec.Take().empty());

    fresh.Enable();
    EXPECT_TRUE(fresh.Player.enabled());
    EXPECT_TRUE(fresh.PlayerWeb.enabled());
    EXPECT_TRUE(fresh.PlayerTVOs.enabled());
    // The key has not changed since the last frame, so the start comes from enabling the set and
    // not from a new press.
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"started (1.00, 0.00)", "performed (1.00, 0.00)"}))
        << "a value action picks up a key already held";

    fresh.Disable();
    // No frame lies in between: Disable itself raises the cancel, so a listener has to expect
    // being called from inside it.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"canceled (0.00, 0.00)"}));
    EXPECT_EQ(fresh.Player.Move().phase(), Engine::InputActionPhase::Disabled);
    // A map can be enabled alone and leaves the others of its set off.
    fresh.PlayerWeb.Enable();
    EXPECT_FALSE(fresh.Player.enabled());
    EXPECT_TRUE(fresh.PlayerWeb.enabled());
}

TEST_F(PlayerInputActionsTest, DisposedSetIsGoneAndSwitchingItIsHarmless) {
    auto set = std::make_unique<PlayerInputActions>();
    set->Enable();
    // Kept to ask Contains about it after Dispose; the test does not read through it again.
    Engine::InputAction* move = &set->Player.Move();
    set->Dispose();
    EXPECT_EQ(set->asset(), nullptr);
    EXPECT_FALSE(set->Contains(move));
    // An equal begin and end mean that a loop over a disposed set runs zero times.
    EXPECT_EQ(set->begin(), set->end());
    set->Disable();
    set->Enable();
    // Input arrives and a frame runs while the disposed set still exists, which would show if
    // anything were still feeding its actions.
    keyboard->SetKey("w", true);
    Frame();
    // Destroyed here, so a second release of what Dispose already gave up would show inside this
    // test.
    set.reset();
    // There is no value left to compare; getting this far is the result.
    SUCCEED();
}
