// The menu action set: its maps and bindings, which actions each control
// fires in which map, and callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "InputFixture.h"
#include "game/input/UiInput.h"

using Engine::Devices;

namespace {

// Drives a simulated keyboard and gamepad through the menu action set and checks which actions
// respond, and when. Setup adds the devices, enables the whole set and hooks a listener to each
// action, so a started action leaves its full name in a shared set. Tests change a control, run a
// frame for the actions to react, then read that set, their own counters or the calls recorded by
// a listener object. All four maps are enabled together, so one control can start actions in
// several of them.
class UiInputTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        keyboard = &Devices::AddKeyboard();
        gamepad = &Devices::AddGamepad("Pad");
        ui = std::make_unique<UiInput>();
        ui->Enable();
        for (Engine::InputAction* a : *ui)
            a->started.AddListener([this, a](const auto&) { startedNames.insert(a->fullName()); });
    }
    void TearDown() override {
        // The action set goes first, while the devices its actions are bound to are still there;
        // the base teardown follows.
        ui.reset();
        InputFixture::TearDown();
    }

public:
    // Public because the control setters in the table test reach these members through a plain
    // UiInputTest reference, which protected access would not allow from a derived test class.
    Engine::Keyboard* keyboard = nullptr;
    Engine::Gamepad* gamepad = nullptr;
    std::unique_ptr<UiInput> ui;
    std::set<std::string> startedNames;
};

}  // namespace

TEST_F(UiInputTest, MapsActionsAndBindingsFollowTheLayoutTable) {
    auto* asset = ui->asset();
    EXPECT_EQ(asset->name(), "UiInput");
    EXPECT_TRUE(ui->controlSchemes().empty());
    const std::string G = "<Gamepad>/", K = "<Keyboard>/";
    using Bindings = std::vector<std::pair<std::string, std::vector<std::string>>>;
    // Actions and binding paths are held in vectors, so their order is compared as well as their
    // content. Spelling counts too: the first map has "Up" where the other three have "UP", and
    // its "Back" exists with no binding at all. The "u" key appears only in the editor map.
    std::map<std::string, Bindings> expected = {
        {"UiTvOs",
         {{"Submit", {G + "buttonSouth"}},
          {"Start", {G + "buttonWest"}},
          {"Right", {G + "leftStick/right"}},
          {"Left", {G + "leftStick/left"}},
          {"Up", {G + "leftStick/up"}},
          {"Down", {G + "leftStick/down"}},
          {"Back", {}}}},
        {"UiWindows/Editor",
         {{"Submit", {G + "buttonSouth", K + "enter"}},
          {"Start", {K + "escape", G + "start"}},
          {"Back", {G + "buttonEast"}},
          {"Right", {K + "rightArrow", G + "rightStick/right", G + "leftStick/right", G + "dpad/right"}},
          {"Left", {K + "leftArrow", G + "rightStick/left", G + "leftStick/left", G + "dpad/left"}},
          {"UP", {K + "upArrow", G + "rightStick/up", G + "leftStick/up", G + "dpad/up", K + "u"}},
          {"Down", {K + "downArrow", G + "rightStick/down", G + "leftStick/down", G + "dpad/down"}}}},
        {"UiWebgl",
         {{"Submit", {G + "buttonSouth", K + "enter"}},
          {"Start", {K + "escape", G + "start"}},
          {"Back", {G + "buttonEast"}},
          {"Right", {K + "rightArrow", G + "rightStick/right", G + "leftStick/right", G + "dpad/right"}},
          {"Left", {K + "leftArrow", G + "rightStick/left", G + "leftStick/left", G + "dpad/left"}},
          {"UP", {K + "upArrow", G + "rightStick/up", G + "leftStick/up", G + "dpad/up"}},
          {"Down", {K + "downArrow", G + "rightStick/down", G + "leftStick/down", G + "dpad/down"}}}},
        {"UiMobile",
         {{"Submit", {G + "buttonSouth"}},
          {"Start", {G + "start"}},
          {"Back", {G + "buttonEast"}},
          {"Right", {G + "rightStick/right", G + "leftStick/right", G + "dpad/right"}},
          {"Left", {G + "rightStick/left", G + "leftStick/left", G + "dpad/left"}},
          {"UP", {G + "rightStick/up", G + "leftStick/up", G + "dpad/up"}},
          {"Down", {G + "rightStick/down", G + "leftStick/down", G + "dpad/down"}}}},
    };
    // The expected table is a std::map sorted by name, so it cannot show the order of the maps in
    // the asset; that is checked separately here.
    std::vector<std::string> mapOrder;
    for (auto& m : asset->actionMaps()) mapOrder.push_back(m->name());
    EXPECT_EQ(mapOrder, (std::vector<std::string>{"UiTvOs", "UiWindows/Editor", "UiWebgl", "UiMobile"}));
    for (auto& m : asset->actionMaps()) {
        SCOPED_TRACE(m->name());
        Bindings actual;
        for (auto& a : m->actions()) {
            EXPECT_EQ(a->type(), Engine::InputActionType::Button);
            EXPECT_EQ(a->processors(), "");
            EXPECT_EQ(a->interactions(), "");
            std::vector<std::string> paths;
            for (auto* b : a->bindings()) {
                paths.push_back(b->path);
                EXPECT_EQ(b->groups, "");
            }
            actual.emplace_back(a->name(), paths);
        }
        // A map name missing from the table would yield an empty list from operator[] and fail
        // against its real actions.
        EXPECT_EQ(actual, expected[m->name()]);
    }
    // The typed accessors reach the same actions.
    EXPECT_EQ(&ui->UiTvOs.Back(), asset->FindAction("UiTvOs/Back"));
    EXPECT_EQ(&ui->UiWindowsEditor.UP(), asset->FindAction("UiWindows/Editor/UP"));
    EXPECT_EQ(&ui->UiWebgl.Down(), asset->FindAction("UiWebgl/Down"));
    EXPECT_EQ(&ui->UiMobile.Submit(), asset->FindAction("UiMobile/Submit"));
    EXPECT_EQ(&ui->UiMobile.Get(), asset->FindActionMap("UiMobile"));
    // Iterating the set walks the actions of all maps: 4 maps of 7 actions give 28.
    EXPECT_EQ(std::vector<Engine::InputAction*>(ui->begin(), ui->end()).size(), 28u);
}

namespace {

// One row of the control table: set presses the control when given true and releases it when given
// false, and fires holds the full names of the exact actions the press must start.
struct FireCase {
    const char* what;
    std::function<void(UiInputTest&, bool)> set;
    std::set<std::string> fires;
};

}  // namespace

TEST_F(UiInputTest, EachControlFiresTheActionsOfItsLayouts) {
    using T = UiInputTest;
    // Each helper returns a setter that keeps its key name, member pointer or stick vector by
    // value, since the setter runs long after the helper has returned.
    auto key = [](const char* name) { return [name](T& t, bool on) { t.keyboard->SetKey(name, on); }; };
    auto pad = [](Engine::ButtonControl Engine::Gamepad::*b) { return [b](T& t, bool on) { (t.gamepad->*b).Set(on); }; };
    auto dpad = [](Engine::ButtonControl Engine::DpadControl::*b) {
        return [b](T& t, bool on) { (t.gamepad->dpad.*b).Set(on); };
    };
    // Releasing a stick means putting it back at the centre, as it has no pressed flag of its own.
    auto left = [](Engine::Vector2 v) { return [v](T& t, bool on) { t.gamepad->leftStick.Set(on ? v : Engine::Vector2(0.f)); }; };
    auto right = [](Engine::Vector2 v) { return [v](T& t, bool on) { t.gamepad->rightStick.Set(on ? v : Engine::Vector2(0.f)); }; };
    using D = Engine::DpadControl;
    using P = Engine::Gamepad;
    std::vector<FireCase> cases = {
        {"left stick up", left({0, 1}), {"UiTvOs/Up", "UiWindows/Editor/UP", "UiWebgl/UP", "UiMobile/UP"}},
        {"left stick down", left({0, -1}), {"UiTvOs/Down", "UiWindows/Editor/Down", "UiWebgl/Down", "UiMobile/Down"}},
        {"left stick right", left({1, 0}),
         {"UiTvOs/Right", "UiWindows/Editor/Right", "UiWebgl/Right", "UiMobile/Right"}},
        {"right stick up", right({0, 1}), {"UiWindows/Editor/UP", "UiWebgl/UP", "UiMobile/UP"}},
        {"right stick left", right({-1, 0}), {"UiWindows/Editor/Left", "UiWebgl/Left", "UiMobile/Left"}},
        {"d-pad up", dpad(&D::up), {"UiWindows/Editor/UP", "UiWebgl/UP", "UiMobile/UP"}},
        {"d-pad down", dpad(&D::down), {"UiWindows/Editor/Down", "UiWebgl/Down", "UiMobile/Down"}},
        {"up arrow", key("upArrow"), {"UiWindows/Editor/UP", "UiWebgl/UP"}},
        {"left arrow", key("leftArrow"), {"UiWindows/Editor/Left", "UiWebgl/Left"}},
        {"key U", key("u"), {"UiWindows/Editor/UP"}},
        {"enter", key("enter"), {"UiWindows/Editor/Submit", "UiWebgl/Submit"}},
        {"escape", key("escape"), {"UiWindows/Editor/Start", "UiWebgl/Start"}},
        {"south button", pad(&P::buttonSouth),
         {"UiTvOs/Submit", "UiWindows/Editor/Submit", "UiWebgl/Submit", "UiMobile/Submit"}},
        {"west button", pad(&P::buttonWest), {"UiTvOs/Start"}},
        {"east button", pad(&P::buttonEast), {"UiWindows/Editor/Back", "UiWebgl/Back", "UiMobile/Back"}},
        {"start button", pad(&P::startButton), {"UiWindows/Editor/Start", "UiWebgl/Start", "UiMobile/Start"}},
        {"north button", pad(&P::buttonNorth), {}},
        {"select button", pad(&P::selectButton), {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Names left from the previous row would otherwise count towards this one.
        startedNames.clear();
        c.set(*this, true);
        Frame();
        // The sets must be equal, so an extra action fails just as a missing one does. The north
        // and select rows expect an empty set, which proves that those buttons start nothing.
        EXPECT_EQ(startedNames, c.fires);
        c.set(*this, false);
        // This frame lets the actions see the release. Without it, an action shared with the next
        // row, such as UP on the left and then the right stick, would still be held and could not
        // start again.
        Frame();
    }
}

TEST_F(UiInputTest, HeldStickStartsOnceAndAgainOnlyAfterRelease) {
    int ups = 0, cancels = 0;
    ui->UiMobile.UP().started.AddListener([&](const auto&) { ++ups; });
    ui->UiMobile.UP().canceled.AddListener([&](const auto&) { ++cancels; });
    gamepad->leftStick.Set({0, 1});
    // Thirty frames with the stick held give a single start: holding does not repeat the action.
    Frame(30);
    EXPECT_EQ(ups, 1);
    gamepad->leftStick.Set({0, 0.45f});  // between release and press points: still held
    Frame();
    EXPECT_EQ(cancels, 0);
    // 0.3 lies below the release point, so the action is cancelled. Only after that can the push
    // to 0.9 count as a second start.
    gamepad->leftStick.Set({0, 0.3f});
    Frame();
    EXPECT_EQ(cancels, 1);
    gamepad->leftStick.Set({0, 0.9f});
    Frame();
    EXPECT_EQ(ups, 2);
}

TEST_F(UiInputTest, ButtonHeldWhenTheSetIsEnabledActsOnlyAfterRelease) {
    // A second action set, separate from the fixture's enabled one, so that its button can already
    // be down before Enable is called.
    UiInput late;
    int submits = 0;
    late.UiMobile.Submit().started.AddListener([&](const auto&) { ++submits; });
    gamepad->buttonSouth.Set(true);
    Frame();
    late.Enable();
    // Several frames are run so that a start delayed past the first frame after enabling would be
    // caught too.
    Frame(3);
    EXPECT_EQ(submits, 0);
    // The release needs a frame of its own; the press after it is then a fresh one and gives the
    // only submit.
    gamepad->buttonSouth.Set(false);
    Frame();
    gamepad->buttonSouth.Set(true);
    Frame();
    EXPECT_EQ(submits, 1);
}

TEST_F(UiInputTest, QuickTapBetweenFramesStillFiresOnce) {
    int submits = 0;
    ui->UiMobile.Submit().started.AddListener([&](const auto&) { ++submits; });
    gamepad->buttonSouth.Set(true);
    // Both changes fall before the same frame, so by the time the actions update the button is up
    // again. Looking only at its final state would miss the tap.
    gamepad->buttonSouth.Set(false);
    Frame();
    EXPECT_EQ(submits, 1);
    EXPECT_TRUE(ui->UiMobile.Submit().WasPressedThisFrame());
    // The tap is spread over two frames: the press is reported in the first and the release in
    // this one, so code that polls sees both edges.
    Frame();
    EXPECT_FALSE(ui->UiMobile.Submit().inProgress());
    EXPECT_TRUE(ui->UiMobile.Submit().WasReleasedThisFrame());
}

namespace {

// Records the action name with its phase, such as "Back Started", so a test can check both the
// routing and the order of the phases.
struct MobileListener : IUiMobileActions {
    std::vector<std::string> calls;
    void OnSubmit(const UiCallbackContext& c) override { calls.push_back(std::string("Submit ") + ToString(c.phase())); }
    void OnStart(const UiCallbackContext& c) override { calls.push_back(std::string("Start ") + ToString(c.phase())); }
    void OnBack(const UiCallbackContext& c) override { calls.push_back(std::string("Back ") + ToString(c.phase())); }
    void OnRight(const UiCallbackContext& c) override { calls.push_back(std::string("Right ") + ToString(c.phase())); }
    void OnLeft(const UiCallbackContext& c) override { calls.push_back(std::string("Left ") + ToString(c.phase())); }
    void OnUP(const UiCallbackContext& c) override { calls.push_back(std::string("UP ") + ToString(c.phase())); }
    void OnDown(const UiCallbackContext& c) override { calls.push_back(std::string("Down ") + ToString(c.phase())); }
};

// Records names without the phase, so a single press shows up as the same name twice, once for
// started and once for performed.
struct TvListener : IUiTvOsActions {
    std::vector<std::string> calls;
    void OnSubmit(const UiCallbackContext&) override { calls.push_back("Submit"); }
    void OnStart(const UiCallbackContext&) override { calls.push_back("Start"); }
    void OnRight(const UiCallbackContext&) override { calls.push_back("Right"); }
    void OnLeft(const UiCallbackContext&) override { calls.push_back("Left"); }
    void OnUp(const UiCallbackContext&) override { calls.push_back("Up"); }
    void OnDown(const UiCallbackContext&) override { calls.push_back("Down"); }
    void OnBack(const UiCallbackContext&) override { calls.push_back("Back"); }
};

}  // namespace

TEST_F(UiInputTest, SetCallbacksRoutesEveryActionToItsOperation) {
    MobileListener first, second;
    ui->UiMobile.SetCallbacks(&first);
    gamepad->buttonEast.Set(true);
    gamepad->dpad.up.Set(true);
    Frame();
    gamepad->buttonEast.Set(false);
    Frame();
    // A press gives Started and Performed within one frame, and the release gives Canceled in the
    // next. UP has no Canceled entry because the d-pad is still held.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"Back Started", "Back Performed", "UP Started", "UP Performed",
                                                     "Back Canceled"}));
    // Setting a new listener replaces the old one instead of adding to it: the first stays at its
    // 5 calls while the second receives the rest, including the cancel of a press that began
    // before it was set.
    ui->UiMobile.SetCallbacks(&second);
    gamepad->dpad.up.Set(false);
    gamepad->startButton.Set(true);
    Frame();
    EXPECT_EQ(first.calls.size(), 5u);
    // The d-pad is released before Start is pressed, yet Start is reported first. Within a frame
    // the calls follow the order of the actions in the map, not the order in which the controls
    // changed.
    EXPECT_EQ(second.calls, (std::vector<std::string>{"Start Started", "Start Performed", "UP Canceled"}));

    TvListener tv;
    ui->UiTvOs.SetCallbacks(&tv);
    gamepad->buttonWest.Set(true);
    gamepad->leftStick.Set({-1, 0});
    Frame();
    EXPECT_EQ(tv.calls, (std::vector<std::string>{"Start", "Start", "Left", "Left"}));
    // A null listener detaches the current one. Letting go of the west button would otherwise add
    // a fifth call for the cancel of Start.
    ui->UiTvOs.SetCallbacks(nullptr);
    gamepad->buttonWest.Set(false);
    Frame();
    EXPECT_EQ(tv.calls.size(), 4u);
}
