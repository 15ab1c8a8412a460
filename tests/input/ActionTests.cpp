// Action sets built from descriptions: composites and their modes, several
// bindings on one action, button thresholds, pass-through, processors,
// listeners that change the set while it raises, and broken descriptions.
#include <gtest/gtest.h>

#include <cmath>

#include "InputFixture.h"
#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputRuntime.h"

using Engine::Devices;
using Engine::InputActionAsset;
using Engine::Vector2;

namespace {

// The tests write small action sets as JSON text, build and enable them, set device controls, run
// a frame and then read the action's value or the events it raised. A control that was set reaches
// the actions when Frame() runs, so each change is followed by one before it is checked. The
// helpers return bare JSON objects without a trailing comma, and a composite is written as a head
// followed by its parts.
std::string Part(const char* name, const char* path, const char* action = "Move") {
    return std::string(R"({"name": ")") + name + R"(", "path": ")" + path + R"(", "action": ")" + action +
           R"(", "isPartOfComposite": true})";
}

// The head of a composite carries its type in the path field, with parameters in brackets, as in
// "2DVector(mode=1)". The parts that belong to it have to follow it in the list.
std::string Composite(const char* name, const char* type, const char* action = "Move", const char* processors = "") {
    return std::string(R"({"name": ")") + name + R"(", "path": ")" + type + R"(", "action": ")" + action +
           R"(", "processors": ")" + processors + R"(", "isComposite": true})";
}

// Head and parts go to the same action, and the processors are written on the head, where they
// work on the combined vector and not on single keys.
std::string Wasd(const char* name, const char* type, const char* action = "Move", const char* processors = "") {
    return Composite(name, type, action, processors) + "," + Part("up", "<Keyboard>/w", action) + "," +
           Part("down", "<Keyboard>/s", action) + "," + Part("left", "<Keyboard>/a", action) + "," +
           Part("right", "<Keyboard>/d", action);
}

// Puts the texts into one map named M, which is why the tests look up "M/Move". Both arguments are
// the inside of a JSON array, objects joined by commas. The set comes back enabled, and the caller
// owns it.
std::unique_ptr<InputActionAsset> OneMap(const std::string& actions, const std::string& bindings) {
    auto asset = InputActionAsset::FromJson(R"({"name": "Test", "maps": [{"name": "M", "actions": [)" + actions +
                                            R"(], "bindings": [)" + bindings + "]}]}");
    asset->Enable();
    return asset;
}

const char* kMove = R"({"name": "Move", "type": "Value"})";

class ActionTest : public InputFixture {
protected:
    // Both devices are added before a test builds its set, so the bindings find a keyboard and a
    // gamepad from the start.
    void SetUp() override {
        InputFixture::SetUp();
        kb = &Devices::AddKeyboard();
        pad = &Devices::AddGamepad();
    }
    Vector2 MoveOf(InputActionAsset& a) { return a.FindAction("M/Move")->ReadValue<Vector2>(); }

    Engine::Keyboard* kb = nullptr;
    Engine::Gamepad* pad = nullptr;
};

}  // namespace

TEST_F(ActionTest, CompositeModesNormaliseOrNot) {
    // A diagonal of length 1 has sqrt(0.5), about 0.707, on each axis.
    const float d = std::sqrt(0.5f);
    struct Case {
        const char* type;
        Vector2 diagonal;
        Vector2 halfStick;  // stick at (0.6, 0.3) bound through the same parts
    };
    // No mode means the same as mode 0, which normalises, while mode 1 leaves the diagonal at (1,
    // 1). Both treat a part as on or off: of the stick's 0.6 and 0.3 only the first counts as
    // pressed, which gives (1, 0). Mode 2 passes the analogue values through.
    for (Case c : {Case{"2DVector", {d, d}, {1, 0}}, Case{"2DVector(mode=0)", {d, d}, {1, 0}},
                   Case{"2DVector(mode=1)", {1, 1}, {1, 0}}, Case{"2DVector(mode=2)", {1, 1}, {0.6f, 0.3f}}}) {
        SCOPED_TRACE(c.type);
        std::string stick = Composite("Stick", c.type) + "," + Part("up", "<Gamepad>/leftStick/up") + "," +
                            Part("down", "<Gamepad>/leftStick/down") + "," + Part("left", "<Gamepad>/leftStick/left") +
                            "," + Part("right", "<Gamepad>/leftStick/right");
        // Both composites feed one action, so keys and stick are tested in the same set, one after
        // the other.
        auto asset = OneMap(kMove, Wasd("WASD", c.type) + "," + stick);
        kb->SetKey("w", true);
        kb->SetKey("d", true);
        Frame();
        EXPECT_NEAR(MoveOf(*asset).x, c.diagonal.x, 1e-6f);
        EXPECT_NEAR(MoveOf(*asset).y, c.diagonal.y, 1e-6f);
        // The keys are released before the stick moves. Held keys would be the stronger binding
        // and hide the stick's value.
        kb->Reset();
        pad->leftStick.Set({0.6f, 0.3f});
        Frame();
        EXPECT_NEAR(MoveOf(*asset).x, c.halfStick.x, 1e-6f);
        EXPECT_NEAR(MoveOf(*asset).y, c.halfStick.y, 1e-6f);
        // Brings the controls back to rest while this round's set still exists, so the next one
        // starts from zero.
        pad->Reset();
        Frame();
    }
}

TEST_F(ActionTest, PartNamesIgnoreCase) {
    std::string bindings = Composite("Keys", "2DVector") + "," + Part("UP", "<Keyboard>/i") + "," +
                           Part("Down", "<Keyboard>/k") + "," + Part("lEFT", "<Keyboard>/j") + "," +
                           Part("Right", "<Keyboard>/l");
    auto asset = OneMap(kMove, bindings);
    struct Case {
        const char* key;
        Vector2 value;
    };
    // Each key is pressed alone, so a part attached to the wrong side shows up as a wrong axis or
    // sign. Up is positive y.
    for (Case c : {Case{"i", {0, 1}}, Case{"k", {0, -1}}, Case{"j", {-1, 0}}, Case{"l", {1, 0}}}) {
        SCOPED_TRACE(c.key);
        kb->SetKey(c.key, true);
        Frame();
        EXPECT_EQ(MoveOf(*asset), c.value);
        kb->SetKey(c.key, false);
        Frame();
    }
}

TEST_F(ActionTest, TheStrongestBindingDrivesAndATieKeepsTheDriver) {
    auto asset = OneMap(kMove, Wasd("WASD", "2DVector") + R"(, {"path": "<Gamepad>/leftStick", "action": "Move"})");
    ActionRecorder rec(*asset->FindAction("M/Move"));
    // The stick is at strength 0.3 and the key will be at 1, so the key takes over although the
    // stick has not been released.
    pad->leftStick.Set({0.3f, 0.f});
    Frame();
    EXPECT_EQ(MoveOf(*asset), Vector2(0.3f, 0.f));
    kb->SetKey("w", true);
    Frame();
    EXPECT_EQ(MoveOf(*asset), Vector2(0, 1)) << "the key is actuated more than the stick";
    pad->leftStick.Set({1.f, 0.f});
    Frame();
    EXPECT_EQ(MoveOf(*asset), Vector2(0, 1)) << "equal strength: the key keeps driving";
    kb->SetKey("w", false);
    Frame();
    EXPECT_EQ(MoveOf(*asset), Vector2(1, 0));
    // Changing from one binding to another is a new value and not a new start, so there is one
    // "started" and no "canceled". The frame with the tie leaves no entry, because the value did
    // not change.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"started (0.30, 0.00)", "performed (0.30, 0.00)",
                                                    "performed (0.00, 1.00)", "performed (1.00, 0.00)"}));
}

TEST_F(ActionTest, ButtonPressesAtHalfAndReleasesBelowThreeEighths) {
    auto asset = OneMap(R"({"name": "Fire", "type": "Button"})", R"({"path": "<Gamepad>/rightTrigger", "action": "Fire"})");
    auto& fire = *asset->FindAction("M/Fire");
    ActionRecorder rec(fire);
    // 0.2 and 0.49 are too weak, and 0.5 presses. 0.9, 0.4 and 0.6 hold the press, since 0.4 is
    // still above 0.375. 0.37 releases, 0.45 is not enough to press again, and 0.55 does. The gap
    // between the two limits keeps a trembling trigger from pressing repeatedly.
    for (float v : {0.2f, 0.49f, 0.5f, 0.9f, 0.4f, 0.6f, 0.37f, 0.45f, 0.55f}) {
        pad->rightTrigger.Set(v);
        Frame();
    }
    // Changes of value during a press raise nothing further for a button, so 0.9 and 0.6 are
    // absent. The cancel event reads zero and not the 0.37 that caused it.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"started (0.50, 0.00)", "performed (0.50, 0.00)",
                                                    "canceled (0.00, 0.00)", "started (0.55, 0.00)",
                                                    "performed (0.55, 0.00)"}));
    // The last value, 0.55, is still applied, so the action ends the test pressed.
    EXPECT_TRUE(fire.IsPressed());
    EXPECT_EQ(fire.phase(), Engine::InputActionPhase::Performed);
}

TEST_F(ActionTest, PassThroughPerformsOnEveryChangeAndNeverStarts) {
    auto asset = OneMap(R"({"name": "Aim", "type": "PassThrough"})", R"({"path": "<Gamepad>/leftStick/x", "action": "Aim"})");
    ActionRecorder rec(*asset->FindAction("M/Aim"));
    // The first 0 equals the resting value and the second 0.2 repeats the one before it, so
    // neither is a change. The return to 0 is one, and it is reported as performed and not as
    // canceled.
    for (float x : {0.f, 0.2f, 0.2f, -0.5f, 0.f}) {
        pad->leftStick.Set({x, 0.f});
        Frame();
    }
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"performed (0.20, 0.00)", "performed (-0.50, 0.00)",
                                                    "performed (0.00, 0.00)"}));
}

TEST_F(ActionTest, ProcessorsApplyToBindingsCompositesAndActions) {
    // W gives (0, 1), the composite's processor inverts y alone to (0, -1), and the action's
    // processor scales that by 2 and 3 to (0, -3). D gives (1, 0), which the inversion leaves
    // alone and the scaling turns into (2, 0).
    auto asset = OneMap(R"j({"name": "Move", "type": "Value", "processors": "scaleVector2(x=2,y=3)"})j",
                        Wasd("WASD", "2DVector", "Move", "invertVector2(invertX=false)"));
    kb->SetKey("w", true);
    Frame();
    EXPECT_EQ(MoveOf(*asset), Vector2(0, -3));
    kb->SetKey("w", false);
    kb->SetKey("d", true);
    Frame();
    EXPECT_EQ(MoveOf(*asset), Vector2(2, 0));

    auto scaled = OneMap(R"({"name": "T", "type": "Value"})",
                         R"j({"path": "<Gamepad>/leftTrigger", "processors": "scale(factor=0.5),invert", "action": "T"})j");
    pad->leftTrigger.Set(0.8f);
    Frame();
    // Both processors in the list take part: 0.8 * 0.5 is 0.4, and inverted it is -0.4.
    EXPECT_FLOAT_EQ(scaled->FindAction("M/T")->ReadValue<float>(), -0.4f);
}

TEST_F(ActionTest, ContextReadsValuesInEachForm) {
    auto asset = OneMap(kMove, Wasd("WASD", "2DVector(mode=1)"));
    std::vector<std::tuple<Vector2, float, bool>> seen;
    // The values are stored during the callback and compared after the frame, so a listener that
    // was never called shows as an empty list.
    asset->FindAction("M/Move")->performed.AddListener([&](const Engine::InputAction::CallbackContext& c) {
        seen.emplace_back(c.ReadValue<Vector2>(), c.ReadValue<float>(), c.ReadValueAsButton());
        EXPECT_TRUE(c.performed());
        EXPECT_EQ(c.action().name(), "Move");
    });
    kb->SetKey("a", true);
    kb->SetKey("s", true);
    Frame();
    // Two keys pressed before the same frame arrive as one change, not as one event per key.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(std::get<0>(seen[0]), Vector2(-1, -1));
    // Reading a vector as a single float gives its length. Mode 1 does not normalise, so (-1, -1)
    // reads as the square root of 2.
    EXPECT_FLOAT_EQ(std::get<1>(seen[0]), std::sqrt(2.f));
    EXPECT_TRUE(std::get<2>(seen[0]));
}

TEST_F(ActionTest, ListenerThatDisablesOrDisposesStopsTheRestSafely) {
    // Both actions listen to the same key, so one frame raises events for both and shows whether
    // stopping A disturbs B.
    auto asset = OneMap(R"({"name": "A", "type": "Button"}, {"name": "B", "type": "Button"})",
                        R"({"path": "<Keyboard>/space", "action": "A"}, {"path": "<Keyboard>/space", "action": "B"})");
    auto& a = *asset->FindAction("M/A");
    int performedA = 0, startedB = 0, canceledA = 0;
    // Disabling from inside "started" comes between the two events of a press. A is canceled
    // instead of performed, while B goes on as usual.
    a.started.AddListener([&](const auto&) { a.Disable(); });
    a.performed.AddListener([&](const auto&) { ++performedA; });
    a.canceled.AddListener([&](const auto&) { ++canceledA; });
    asset->FindAction("M/B")->started.AddListener([&](const auto&) { ++startedB; });
    kb->SetKey("space", true);
    Frame();
    EXPECT_EQ(performedA, 0) << "disabled while starting: not performed";
    EXPECT_EQ(canceledA, 1) << "disabling an action in progress cancels it";
    EXPECT_EQ(startedB, 1);
    kb->SetKey("space", false);
    Frame();

    // Throwing the whole set away from its own listener.
    auto doomed = OneMap(R"({"name": "A", "type": "Button"}, {"name": "B", "type": "Button"})",
                         R"({"path": "<Keyboard>/x", "action": "A"}, {"path": "<Keyboard>/x", "action": "B"})");
    bool laterRaised = false;
    // The set hands itself over while it is still raising this event, which leaves the local
    // pointer null. Neither the "performed" of the same action nor the "started" of the next may
    // follow.
    doomed->FindAction("M/A")->started.AddListener([&](const auto&) { Engine::InputRuntime::Retire(std::move(doomed)); });
    doomed->FindAction("M/A")->performed.AddListener([&](const auto&) { laterRaised = true; });
    doomed->FindAction("M/B")->started.AddListener([&](const auto&) { laterRaised = true; });
    kb->SetKey("x", true);
    Frame();
    EXPECT_EQ(doomed, nullptr);
    EXPECT_FALSE(laterRaised);
    // One more frame, with x still held, runs the input after the set has been given away.
    Frame();
}

TEST_F(ActionTest, LookupsAcceptMapNamesWithSlashes) {
    auto asset = InputActionAsset::FromJson(R"({"maps": [
        {"name": "Ui/Editor", "actions": [{"name": "Up", "type": "Button"}]},
        {"name": "Ui", "actions": [{"name": "Editor", "type": "Button"}]}]})");
    // The last segment is the action and what stands before it is the map, slashes included.
    // "Ui/Editor" therefore finds the action Editor in the map Ui and not the map of that name,
    // and a bare "Up" is found without naming a map.
    EXPECT_EQ(asset->FindAction("Ui/Editor/Up"), &*asset->actionMaps()[0]->actions()[0]);
    EXPECT_EQ(asset->FindAction("Ui/Editor"), &*asset->actionMaps()[1]->actions()[0]);
    EXPECT_EQ(asset->FindAction("Up"), &*asset->actionMaps()[0]->actions()[0]);
    // An action called Up does exist, but a map name that matches nothing is not ignored.
    EXPECT_EQ(asset->FindAction("Nope/Up"), nullptr);
    EXPECT_EQ(asset->FindActionMap("Ui/Editor"), asset->actionMaps()[0].get());
    // The plain look-ups return null for a missing name, while this variant throws.
    EXPECT_THROW(asset->FindActionMapOrThrow("Missing"), std::runtime_error);
}

TEST_F(ActionTest, BrokenDescriptionsAreRefused) {
    // In order: text that does not parse, an array at the top, an unknown action type, two actions
    // of one name in a map, a path that is not a string, and maps given as an object instead of an
    // array. Each must end in the same exception type, so callers need to catch just one.
    for (const char* text : {"not json", "[1, 2]", R"({"maps": [{"actions": [{"name": "A", "type": "Sometimes"}]}]})",
                             R"({"maps": [{"actions": [{"name": "A"}, {"name": "A"}]}]})",
                             R"({"maps": [{"bindings": [{"path": 5}]}]})", R"({"maps": {"name": "M"}})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(InputActionAsset::FromJson(text), std::runtime_error);
    }
}

TEST_F(ActionTest, UnknownCompositesAndStrayPartsAreReportedAndReadZero) {
    // The capture has to exist before the sets are built, because the reports come from building
    // them.
    Engine::LogCapture log;
    // The parts still belong to the unknown composite in front of them, so they do not act as
    // bindings of their own, and holding W leaves the action at zero.
    auto asset = OneMap(kMove, Composite("Odd", "3DVector") + "," + Part("up", "<Keyboard>/w") +
                                   R"(, {"name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true})");
    EXPECT_TRUE(log.Contains("Input composite \"3DVector\" of map \"M\" is not known; it reads zero"));
    // Here no composite comes before the part. This set is never enabled, so the report does not
    // wait for that.
    auto stray = InputActionAsset::FromJson(R"({"maps": [{"name": "S", "actions": [{"name": "Move"}],
        "bindings": [{"name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true}]}]})");
    EXPECT_TRUE(log.Contains("Input binding part \"up\" of map \"S\" has no composite"));
    kb->SetKey("w", true);
    Frame();
    EXPECT_EQ(MoveOf(*asset), Vector2(0.f));
}

TEST_F(ActionTest, EachSideTakesItsStrongestPartAndUnknownPartNamesReadNothing) {
    // Two parts are named "up", one on a key and one on the stick, while "down" and "right" are
    // absent and count as zero. Mode 2 keeps the stick's partial values visible.
    std::string bindings = Composite("Keys", "2DVector(mode=2)") + "," + Part("up", "<Keyboard>/w") + "," +
                           Part("up", "<Gamepad>/leftStick/up") + "," + Part("left", "<Keyboard>/a") + "," +
                           Part("forward", "<Keyboard>/f");
    auto asset = OneMap(kMove, bindings);
    pad->leftStick.Set({0.f, 0.4f});
    Frame();
    EXPECT_NEAR(MoveOf(*asset).y, 0.4f, 1e-6f);
    kb->SetKey("w", true);
    Frame();
    // The side takes the larger of 1 and 0.4. Adding them would give 1.4.
    EXPECT_EQ(MoveOf(*asset), Vector2(0, 1)) << "the key outdoes the half-pushed stick";
    kb->SetKey("w", false);
    // The other inputs go back to rest first, so a value other than zero could come only from the
    // F key.
    pad->leftStick.Set({0.f, 0.f});
    kb->SetKey("f", true);
    Frame();
    EXPECT_EQ(MoveOf(*asset), Vector2(0.f)) << "\"forward\" is no side of the composite";
    kb->SetKey("a", true);
    Frame();
    // The left side works without a right one, since a missing side simply subtracts nothing.
    EXPECT_EQ(MoveOf(*asset), Vector2(-1, 0));
}

TEST_F(ActionTest, ChangingTheBindingMaskSwitchesWhichBindingsFeed) {
    // A binding can belong to several groups, separated by semicolons.
    auto asset = OneMap(R"({"name": "Fire", "type": "Button"})",
                        R"({"path": "<Keyboard>/space", "action": "Fire", "groups": "Keys"},
                           {"path": "<Gamepad>/buttonSouth", "action": "Fire", "groups": "Pad;Spare"})");
    Engine::InputAction& fire = *asset->FindAction("M/Fire");
    // Reads the state while the inputs are held, then releases both and runs another frame.
    // Without that second frame a press would still be active at the next call and blur what the
    // new mask lets through.
    auto press = [&](bool key, bool button) {
        kb->SetKey("space", key);
        pad->buttonSouth.Set(button);
        Frame();
        const bool pressed = fire.IsPressed();
        kb->SetKey("space", false);
        pad->buttonSouth.Set(false);
        Frame();
        return pressed;
    };
    Engine::InputBinding mask;
    mask.groups = "Keys";
    asset->bindingMask(mask);
    EXPECT_TRUE(press(true, false));
    EXPECT_FALSE(press(false, true));
    // Spare is the second group of the gamepad binding, so a match with one group in the list is
    // enough.
    mask.groups = "Spare";
    asset->bindingMask(mask);
    EXPECT_FALSE(press(true, false));
    EXPECT_TRUE(press(false, true)) << "the new mask holds at once";
    mask.groups = "";
    asset->bindingMask(mask);
    EXPECT_TRUE(press(true, false)) << "an empty mask lets everything through";
    EXPECT_TRUE(press(false, true));
}
