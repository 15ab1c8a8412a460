// Mouse clicks and touches reach the menu buttons through the event system's
// hit testing, as on a phone or a desktop.
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "engine/input/Mouse.h"
#include "engine/ui/PointerFromDevices.h"
#include "engine/ui/RectTransform.h"

using MenuTest::Scene;

namespace {

class MenuPointer : public ::testing::Test {
protected:
    // The pointer source is set through a static call, so it belongs to the event system and not
    // to one Scene; TearDown has to clear it or later tests would inherit it.
    void SetUp() override { Engine::EventSystem::SetPointerSource(Engine::FillPointerInputFromDevices); }
    void TearDown() override { Engine::EventSystem::SetPointerSource({}); }
};

// Midpoint of the rectangle's corners in screen space: (100, 40) and (300, 80) give (200, 60).
Engine::Vector2 Centre(Scene& s, const std::string& path) {
    auto r = s.Must(path).GetComponent<Engine::RectTransform>()->ScreenRect();
    return (r.min + r.max) * 0.5f;
}

// Press and release fall in separate frames under the same touch id, 3, so the press is processed
// before the release arrives. The two frames after it let the click take effect before the caller
// checks anything.
void Touch(Scene& s, Engine::Vector2 at) {
    s.touchscreen->BeginTouch(3, at);
    s.Frames(1);
    s.touchscreen->EndTouch(3, at);
    s.Frames(2);
}

}  // namespace

TEST_F(MenuPointer, TouchesPauseAndResume) {
    Scene s;
    Touch(s, Centre(s, "MenuCanvas/PauseButton"));
    ASSERT_TRUE(s.Shown("MenuCanvas/PauseMenu"));
    EXPECT_FALSE(s.Manager().IsPlaying);
    Touch(s, Centre(s, "MenuCanvas/PauseMenu/Card/Resume"));
    EXPECT_FALSE(s.Shown("MenuCanvas/PauseMenu"));
    EXPECT_TRUE(s.Manager().IsPlaying);
}

TEST_F(MenuPointer, TheBackdropKeepsTouchesOffTheButtonsBehind) {
    Scene s;
    // Taken while the button is still uncovered, before the pause panel opens over it.
    const Engine::Vector2 options = Centre(s, "MenuCanvas/OptionsButton");
    Touch(s, Centre(s, "MenuCanvas/PauseButton"));
    ASSERT_TRUE(s.Shown("MenuCanvas/PauseMenu"));
    // The on-screen options button lies under the pause panel's backdrop.
    Touch(s, options);
    // Both checks are needed: the touch must neither fall through to the options button nor close
    // the pause panel.
    EXPECT_FALSE(s.Shown("MenuCanvas/OptionsMenu"));
    EXPECT_TRUE(s.Shown("MenuCanvas/PauseMenu"));
}

TEST_F(MenuPointer, MouseClicksTheOptionsButton) {
    Scene s;
    Engine::Mouse& mouse = Engine::Devices::AddMouse();
    const Engine::Vector2 at = Centre(s, "MenuCanvas/OptionsButton");
    mouse.MoveTo(at);
    // The pointer rests on the button for a frame before the press.
    s.Frames(1);
    mouse.leftButton.Set(true);
    s.Frames(1);
    mouse.leftButton.Set(false);
    s.Frames(2);
    EXPECT_TRUE(s.Shown("MenuCanvas/OptionsMenu"));
    EXPECT_FALSE(s.Manager().IsPlaying);
}
