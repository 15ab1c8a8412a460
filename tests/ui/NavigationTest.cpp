/*
 * Drives keyboard-style selection: SetSelectedGameObject picks an object, Move shifts the
 * selection by explicit link or by position, and Submit presses what is selected. Two small
 * handler components record the notifications or disturb them by selecting again from inside one.
 * Most scenes go through the fixture's event system, while the last test brings a second one to
 * check which of them is current.
 */
#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace {

// Records select and deselect notifications in order.
class SelectLog : public Component, public ISelectHandler, public IDeselectHandler {
public:
    // Not owned. It must be set before the object is first selected, since both handlers write
    // through it unchecked. Instances share one vector so that the order across objects can be
    // compared.
    std::vector<std::string>* log = nullptr;
    void OnSelect() override { log->push_back("select " + gameObject().name()); }
    void OnDeselect() override { log->push_back("deselect " + gameObject().name()); }
};

// Selects another object from inside its own select notification.
class Greedy : public Component, public ISelectHandler {
public:
    GameObject* other = nullptr;
    // Runs while the outer SetSelectedGameObject call is still in progress, which makes this a
    // nested selection.
    void OnSelect() override { EventSystem::current()->SetSelectedGameObject(other); }
};

TEST_F(UiTest, SelectionNotifiesTheOldThenTheNewObject) {
    auto& canvas = MakeCanvas("Canvas");
    std::vector<std::string> log;
    auto& a = MakeButton("A", canvas, {-100, 0});
    auto& b = MakeButton("B", canvas, {100, 0});
    a.gameObject().AddComponent<SelectLog>().log = &log;
    b.gameObject().AddComponent<SelectLog>().log = &log;

    events->SetSelectedGameObject(&a.gameObject());
    events->SetSelectedGameObject(&a.gameObject());  // again: nothing
    // Going from A to B tells A first and then B; clearing with null afterwards sends a deselect
    // alone.
    events->SetSelectedGameObject(&b.gameObject());
    events->SetSelectedGameObject(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"select A", "deselect A", "select B", "deselect B"}));
    EXPECT_EQ(a.currentSelectionState(), Selectable::SelectionState::Normal);
}

TEST_F(UiTest, SelectingFromASelectHandlerIsRefused) {
    auto& canvas = MakeCanvas("Canvas");
    auto& a = MakeButton("A", canvas, {-100, 0});
    auto& b = MakeButton("B", canvas, {100, 0});
    a.gameObject().AddComponent<Greedy>().other = &b.gameObject();
    // Capturing starts before the selection so that the message from the nested call is caught.
    // The refusal concerns B alone, and the outer selection of A stands.
    LogCapture logs;
    events->SetSelectedGameObject(&a.gameObject());
    EXPECT_EQ(events->currentSelectedGameObject(), &a.gameObject());
    EXPECT_EQ(logs.Count("Attempting to select while already selecting an object."), 1u);
}

TEST_F(UiTest, SelectedObjectThatIsDestroyedReadsAsNone) {
    auto& canvas = MakeCanvas("Canvas");
    auto& a = MakeButton("A", canvas, {0, 0});
    events->SetSelectedGameObject(&a.gameObject());
    world.Destroy(&a.gameObject());
    Frame();
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(events->Move(MoveDirection::Right));
    EXPECT_FALSE(events->Submit());
}

TEST_F(UiTest, ExplicitLinksAreFollowedAndEmptyOnesStay) {
    auto& canvas = MakeCanvas("Canvas");
    auto& a = MakeButton("A", canvas, {-200, 0});
    auto& b = MakeButton("B", canvas, {200, 0});   // far, but linked
    auto& c = MakeButton("C", canvas, {-80, 0});   // near, but not linked
    auto& locked = MakeButton("Locked", canvas, {0, -200});
    locked.SetInteractable(false);
    a.navigation.mode = Navigation::Mode::Explicit;
    a.navigation.selectOnRight = &b;
    a.navigation.selectOnDown = &locked;

    events->SetSelectedGameObject(&a.gameObject());
    events->Move(MoveDirection::Left);
    EXPECT_EQ(events->currentSelectedGameObject(), &a.gameObject());
    events->Move(MoveDirection::Right);
    EXPECT_EQ(events->currentSelectedGameObject(), &b.gameObject());
    (void)c;

    // A link to a shown but locked widget still moves there; to a hidden one not.
    events->SetSelectedGameObject(&a.gameObject());
    events->Move(MoveDirection::Down);
    EXPECT_EQ(events->currentSelectedGameObject(), &locked.gameObject());
    // Back to A first, since the last move left Locked selected and the link to B belongs to A.
    events->SetSelectedGameObject(&a.gameObject());
    b.gameObject().SetActive(false);
    events->Move(MoveDirection::Right);
    EXPECT_EQ(events->currentSelectedGameObject(), &a.gameObject());
}

struct AutoCase {
    const char* name;
    MoveDirection dir;
    bool disableNear;
    bool nearModeNone;
    // Name of the object selected after the move, which is From itself when there is nowhere to
    // go.
    const char* expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const AutoCase& c, std::ostream* os) { *os << c.name; }

class AutomaticNavigation : public UiTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(AutomaticNavigation, PicksTheNearestInTheDirection) {
    const AutoCase& p = GetParam();
    auto& canvas = MakeCanvas("Canvas");
    // Measured from From's centre, NearRight is 120 right and 10 up, FarRight 200 right,
    // AboveRight 100 right and 150 up, and Below 120 down. AboveRight is about 180 away, nearer
    // than FarRight, yet with NearRight ruled out a move right must reach FarRight, so direction
    // counts as well as distance.
    auto& from = MakeButton("From", canvas, {-200, 0}, {100, 40});
    MakeButton("FarRight", canvas, {0, 0}, {100, 40});
    auto& near = MakeButton("NearRight", canvas, {-80, 10}, {60, 40});
    MakeButton("AboveRight", canvas, {-100, 150}, {100, 40});
    MakeButton("Below", canvas, {-200, -120}, {100, 40});
    if (p.disableNear) near.SetInteractable(false);
    if (p.nearModeNone) near.navigation.mode = Navigation::Mode::None;

    events->SetSelectedGameObject(&from.gameObject());
    events->Move(p.dir);
    // Ends the test on null, because the next line reads the name through this pointer.
    ASSERT_NE(events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(events->currentSelectedGameObject()->name(), p.expected);
}

// A locked button is passed over here, although an explicit link does lead to one. LeftHasNothing
// stays on From because no centre lies further left; Below has the same x.
INSTANTIATE_TEST_SUITE_P(
    Directions, AutomaticNavigation,
    ::testing::Values(AutoCase{"RightNearest", MoveDirection::Right, false, false, "NearRight"},
                      AutoCase{"RightSkipsLocked", MoveDirection::Right, true, false, "FarRight"},
                      AutoCase{"RightSkipsUnnavigable", MoveDirection::Right, false, true, "FarRight"},
                      AutoCase{"Up", MoveDirection::Up, false, false, "AboveRight"},
                      AutoCase{"Down", MoveDirection::Down, false, false, "Below"},
                      AutoCase{"LeftHasNothing", MoveDirection::Left, false, false, "From"}),
    [](const ::testing::TestParamInfo<AutoCase>& i) { return std::string(i.param.name); });

TEST_F(UiTest, HorizontalOnlyNavigationIgnoresUpAndDown) {
    auto& canvas = MakeCanvas("Canvas");
    auto& from = MakeButton("From", canvas, {0, 0});
    MakeButton("Above", canvas, {0, 150});
    MakeButton("Right", canvas, {200, 0});
    // Above is straight in line, so it is the mode that stops the move up, not the want of a
    // target.
    from.navigation.mode = Navigation::Mode::Horizontal;
    events->SetSelectedGameObject(&from.gameObject());
    events->Move(MoveDirection::Up);
    EXPECT_EQ(events->currentSelectedGameObject(), &from.gameObject());
    events->Move(MoveDirection::Right);
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "Right");
}

TEST_F(UiTest, SubmitPressesTheSelectedButtonOnly) {
    auto& canvas = MakeCanvas("Canvas");
    auto& a = MakeButton("A", canvas, {-100, 0});
    auto& b = MakeButton("B", canvas, {100, 0});
    int ca = 0, cb = 0;
    a.onClick.AddListener([&] { ++ca; });
    b.onClick.AddListener([&] { ++cb; });
    EXPECT_FALSE(events->Submit());  // nothing selected
    events->SetSelectedGameObject(&b.gameObject());
    EXPECT_TRUE(events->Submit());
    EXPECT_EQ(ca, 0);
    EXPECT_EQ(cb, 1);
    EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Selected);
    // A submit has no pointer to hold it down: it flashes the pressed tint
    // and fades back to the selected one.
    auto* img = b.GetComponent<Image>();
    // Read before any Frame runs: the pressed tint is in place at once, although the state already
    // reads Selected. The twenty frames below give the fade time to end, since the last check
    // wants the exact colour.
    EXPECT_EQ(img->tint(), b.colors.pressedColor);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(img->tint(), b.colors.selectedColor);
}

TEST_F(UiTest, FirstSelectedObjectIsSelectedOnStart) {
    auto& canvas = MakeCanvas("Canvas");
    auto& a = MakeButton("A", canvas, {0, 0});
    auto& go = world.CreateGameObject("Second");
    auto& es = go.AddComponent<EventSystem>();
    // Set after the component is added but before the first Frame, by the end of which it must
    // have been applied. The new system is current as soon as it is added.
    es.firstSelectedGameObject = &a.gameObject();
    EXPECT_EQ(EventSystem::current(), &es);
    Frame();
    EXPECT_EQ(es.currentSelectedGameObject(), &a.gameObject());
    go.SetActive(false);
    // Switching off the current system leaves none; the fixture's own does not step back in.
    EXPECT_EQ(EventSystem::current(), nullptr);
}

}  // namespace
