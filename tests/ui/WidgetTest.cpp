/*
 * Tests Toggle and Slider through the input a player would give: clicks, drags, submits and
 * direction moves. Two fixtures extend UiTest; each builds one widget at the screen's centre and
 * records every onValueChanged call in a vector. The tests therefore check both the widget's state
 * and exactly which changes were announced. The slider's fixture also selects the slider, because
 * moves go to the selected object.
 */
#include <ostream>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace Engine;

namespace {

class ToggleTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas("Canvas");
        auto& go = MakeRect("Mute", canvas, {0, 0}, {60, 60});
        go.AddComponent<Image>();
        check = &MakeImage("Check", go, {0, 0}, {40, 40});
        toggle = &go.AddComponent<Toggle>();
        // The toggle shows its state through this image's tint alpha: 1 when on, 0 when off.
        toggle->graphic = check;
        toggle->colors.fadeDuration = 0.f;
        // Captures this, which is fine because the world holding the toggle belongs to the same
        // fixture.
        toggle->onValueChanged.AddListener([this](bool v) { changes.push_back(v); });
    }
    Toggle* toggle = nullptr;
    Image* check = nullptr;
    std::vector<bool> changes;
};

TEST_F(ToggleTest, ClicksAndSubmitsFlipItAndNotify) {
    Click({400, 300});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(check->tint().a, 1.f);
    events->Submit();  // the click selected it
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(check->tint().a, 0.f);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, SettingTheSameValueOrWithoutNotifyIsSilent) {
    toggle->SetIsOn(false);
    // Silent for listeners, yet the check mark must still follow the value.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(check->tint().a, 1.f);
    // Already on, so this is no change and nothing is recorded.
    toggle->SetIsOn(true);
    EXPECT_TRUE(changes.empty());
    toggle->SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{false}));
}

TEST_F(ToggleTest, ALockedToggleIgnoresThePlayer) {
    toggle->SetInteractable(false);
    Click({400, 300});
    // Selected by hand so that Submit surely reaches the toggle; the lock alone must stop it.
    events->SetSelectedGameObject(&toggle->gameObject());
    events->Submit();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(changes.empty());
    // Code may still set it.
    toggle->SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas("Canvas");
        auto& go = MakeRect("Volume", canvas, {0, 0}, {400, 40});
        go.AddComponent<Image>();
        // Anchors from (0, 0) to (1, 1) with no extra size make the area cover the whole slider.
        auto& fillArea = MakeRect("Fill Area", go, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        // Both anchors start at x = 0, so the fill has no width until the slider moves anchorMax.x
        // to the value's share of the range.
        auto& fill = MakeRect("Fill", fillArea, {0, 0}, {0, 0}, {0, 0}, {0, 1});
        fill.AddComponent<Image>();
        slider = &go.AddComponent<Slider>();
        slider->fillRect = fill.GetComponent<RectTransform>();
        slider->minValue = 0.f;
        slider->maxValue = 10.f;
        // Set before the listener is added and without notice, so values starts empty.
        slider->SetValueWithoutNotify(5.f);
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        // Placed 100 pixels above the slider, it is the neighbour that an Up move should find.
        button = &MakeButton("Above", canvas, {0, 100});
        events->SetSelectedGameObject(&slider->gameObject());
    }
    Slider* slider = nullptr;
    Button* button = nullptr;
    std::vector<float> values;
};

struct KeyCase {
    const char* name;
    bool whole;
    float start;
    std::vector<MoveDirection> keys;
    std::vector<float> expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// SliderTest is a plain fixture, so the parameter comes from a second base class.
class SliderKeys : public SliderTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SliderKeys, LeftAndRightStepTheValue) {
    const KeyCase& c = GetParam();
    slider->wholeNumbers = c.whole;
    slider->SetValueWithoutNotify(c.start);
    // All the moves are played first; values then holds one entry per real change, which may be
    // fewer than the keys pressed.
    for (MoveDirection d : c.keys) events->Move(d);
    ASSERT_EQ(values.size(), c.expected.size());
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.expected[i], 1e-4f) << i;
    EXPECT_EQ(events->currentSelectedGameObject(), &slider->gameObject());
}

using D = MoveDirection;
// Over the range 0 to 10 a step is 1 in both modes: the unit itself for whole numbers, a tenth of
// the range otherwise. StopsAtMinimum goes from 0.5 to 0, held there instead of reaching -0.5, and
// the second press changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, SliderKeys,
    ::testing::Values(KeyCase{"WholeSteps", true, 5.f, {D::Right, D::Right, D::Left}, {6.f, 7.f, 6.f}},
                      KeyCase{"TenthOfTheRange", false, 5.f, {D::Left, D::Left}, {4.f, 3.f}},
                      // At an end the value stays and nobody hears of it.
                      KeyCase{"StopsAtMaximum", true, 9.f, {D::Right, D::Right, D::Right}, {10.f}},
                      KeyCase{"StopsAtMinimum", false, 0.5f, {D::Left, D::Left}, {0.f}}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

TEST_F(SliderTest, UpAndDownLeaveAHorizontalSlider) {
    events->Move(MoveDirection::Up);
    EXPECT_EQ(events->currentSelectedGameObject(), &button->gameObject());
    EXPECT_TRUE(values.empty());
}

TEST_F(SliderTest, AnExplicitSideLinkNavigatesInsteadOfStepping) {
    slider->navigation.mode = Navigation::Mode::Explicit;
    // Only the left side is linked, so the two moves below take different paths: right steps 5 to
    // 6, left hands the selection to the button and leaves the value alone.
    slider->navigation.selectOnLeft = button;
    events->Move(MoveDirection::Right);  // no link that way: steps
    events->Move(MoveDirection::Left);
    EXPECT_EQ(values, (std::vector<float>{6.f}));
    EXPECT_EQ(events->currentSelectedGameObject(), &button->gameObject());
}

TEST_F(SliderTest, ALockedSliderDoesNotStep) {
    slider->SetInteractable(false);
    events->Move(MoveDirection::Right);
    EXPECT_TRUE(values.empty());
    EXPECT_FLOAT_EQ(slider->value(), 5.f);
}

TEST_F(SliderTest, DraggingSetsTheValueUnderThePointerAndMovesTheFill) {
    // The slider spans x 200..600.
    Mouse({300, 300}, true);
    // (300 - 200) / 400 is 0.25 of the range, so 2.5 out of 10; the fill's right anchor takes the
    // same fraction.
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    EXPECT_NEAR(slider->fillRect->anchorMax.x, 0.25f, 1e-5f);
    Mouse({303, 300}, true);  // drags at once, no threshold for a slider
    // Three pixels further: 103 / 400 * 10 = 2.575.
    EXPECT_NEAR(slider->value(), 2.575f, 1e-4f);
    Mouse({900, 300}, true);  // past the end
    Mouse({900, 300}, false);
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
    EXPECT_NEAR(slider->fillRect->ScreenRect().max.x, 600.f, 1e-3f);
    // One entry each for 2.5, 2.575 and 10. The release at the same spot adds none.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(events->currentSelectedGameObject(), &slider->gameObject());
}

TEST_F(SliderTest, ValuesAreClampedAndRoundedWhenWhole) {
    slider->SetValue(37.8f);
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
    // Widening the range directly notifies nobody; the next SetValue is held to the new limit.
    slider->maxValue = 100.f;
    slider->SetValue(37.8f);
    EXPECT_FLOAT_EQ(slider->value(), 37.8f);
    slider->wholeNumbers = true;
    slider->SetValue(37.4f);
    EXPECT_FLOAT_EQ(slider->value(), 37.f);
    slider->SetValue(-5.f);
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
    // The clamped and rounded results are what listeners receive, not the numbers passed in.
    EXPECT_EQ(values, (std::vector<float>{10.f, 37.8f, 37.f, 0.f}));
}

}  // namespace
