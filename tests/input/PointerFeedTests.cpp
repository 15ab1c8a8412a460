// The interface's pointer record filled from the devices.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiScreen.h"
#include "game/input/PointerFeed.h"

using Engine::Devices;
using Engine::Vector2;

// Fills pointer records from simulated mouse and touch devices and compares them with hand-worked
// values on an 800 by 600 screen. Each test changes the devices, runs a frame, then reads the
// record, either through a direct Fill or from the current event system while the feed is
// installed. Teardown uninstalls the feed so it cannot carry over into the next test.
class PointerFeedTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        Engine::UiScreen::SetSize(800, 600);
    }
    void TearDown() override {
        PointerFeed::Uninstall();
        InputFixture::TearDown();
    }
};

TEST_F(PointerFeedTest, MouseAndTouchesReachTheRecordCountedFromTheTop) {
    auto& mouse = Devices::AddMouse();
    auto& ts = Devices::AddTouchscreen();
    mouse.MoveTo({10, 590});
    mouse.rightButton.Set(true);
    mouse.AddScroll({0, 2});
    ts.BeginTouch(5, {400, 100});
    Frame();
    Engine::PointerInput rec;
    PointerFeed::Fill(rec);
    EXPECT_TRUE(rec.mousePresent);
    // The record's y runs down from the top: 600 - 590 = 10 here, and the touch at y 100 becomes
    // 500.
    EXPECT_EQ(rec.mousePosition, Vector2(10, 10));
    EXPECT_FALSE(rec.mouseButtons[0]);
    EXPECT_TRUE(rec.mouseButtons[1]);
    EXPECT_EQ(rec.mouseScroll, Vector2(0, 2));
    ASSERT_EQ(rec.touches.size(), 1u);
    EXPECT_EQ(rec.touches[0].id, 5);
    EXPECT_EQ(rec.touches[0].position, Vector2(400, 500));
    EXPECT_FALSE(rec.touches[0].ended);
    ts.EndTouch(5);
    Frame();
    PointerFeed::Fill(rec);
    ASSERT_EQ(rec.touches.size(), 1u);
    // A lifted touch stays listed for one frame with ended set, then drops out on the next.
    EXPECT_TRUE(rec.touches[0].ended);
    Frame();
    PointerFeed::Fill(rec);
    EXPECT_TRUE(rec.touches.empty());
}

TEST_F(PointerFeedTest, TheMouseTouchIsNotASecondPointer) {
    auto& mouse = Devices::AddMouse();
    Devices::SetMouseAsTouch(true);
    mouse.MoveTo({100, 100});
    mouse.leftButton.Set(true);
    Frame();
    // The device does hold a touch, so the empty list below shows that Fill leaves it out.
    ASSERT_EQ(Devices::touchscreen()->touchCount(), 1);
    Engine::PointerInput rec;
    PointerFeed::Fill(rec);
    EXPECT_TRUE(rec.mouseButtons[0]);
    EXPECT_TRUE(rec.touches.empty());

    // Without a mouse there is nothing to record but touches.
    Devices::Reset();
    // The record still has the left button down from the earlier fill, so Fill must clear old
    // mouse state.
    PointerFeed::Fill(rec);
    EXPECT_FALSE(rec.mousePresent);
    EXPECT_FALSE(rec.mouseButtons[0]);
}

TEST_F(PointerFeedTest, InstalledFeedFillsTheCurrentEventSystemEveryInputStep) {
    auto& go = world->CreateGameObject("EventSystem");
    auto* es = &go.AddComponent<Engine::EventSystem>();
    PointerFeed::Install();
    // Installing twice must still be undone by the single Uninstall below.
    PointerFeed::Install();
    auto& mouse = Devices::AddMouse();
    mouse.MoveTo({30, 560});
    Frame();
    ASSERT_EQ(Engine::EventSystem::current(), es);
    EXPECT_TRUE(es->input.mousePresent);
    EXPECT_EQ(es->input.mousePosition, Vector2(30, 40));
    PointerFeed::Uninstall();
    mouse.MoveTo({0, 0});
    Frame();
    EXPECT_EQ(es->input.mousePosition, Vector2(30, 40));
}
