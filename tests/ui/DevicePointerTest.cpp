/*
 * Drives a button through simulated mouse and touch devices instead of feeding the event system
 * pointer input directly. The fixture installs the device reader as the pointer source, and each
 * DeviceFrame swaps the device states before it runs a UI frame. Devices and pointer source are
 * global, so both are put back after each test.
 */
#include "UiFixture.h"
#include "engine/input/Devices.h"
#include "engine/ui/PointerFromDevices.h"

using namespace Engine;

namespace {

class DevicePointer : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Devices::Reset();
        EventSystem::SetPointerSource(FillPointerInputFromDevices);
        auto& canvas = MakeCanvas("Canvas");
        // Centred on an 800x600 screen, the button covers x 300 to 500 and y 270 to 330: (400,
        // 300) hits it and (100, 100) misses.
        button = &MakeButton("Play", canvas, {0, 0}, {200, 60});
        button->onClick.AddListener([this] { ++clicks; });
    }
    void TearDown() override {
        EventSystem::SetPointerSource(nullptr);
        Devices::Reset();
        UiTest::TearDown();
    }
    // The input step of a frame, as the platform's pump would drive it.
    void DeviceFrame() {
        Devices::SwapAll();
        Frame();
    }
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(DevicePointer, TheMouseClicksThroughTheDevices) {
    Engine::Mouse& m = Devices::AddMouse();
    m.MoveTo({400, 300});  // the devices count from the lower left too
    DeviceFrame();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    m.leftButton.Set(true);
    DeviceFrame();
    m.leftButton.Set(false);
    DeviceFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(DevicePointer, AMouseStandingInForAFingerClicksOnce) {
    Engine::Mouse& m = Devices::AddMouse();
    Devices::SetMouseAsTouch(true);
    m.MoveTo({400, 300});
    DeviceFrame();
    m.leftButton.Set(true);
    DeviceFrame();
    m.leftButton.Set(false);
    DeviceFrame();
    // One more frame after the release would bring out a second, late click.
    DeviceFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(DevicePointer, FingersTapButtons) {
    Touchscreen& ts = Devices::AddTouchscreen();
    ts.BeginTouch(7, {400, 300});
    DeviceFrame();
    EXPECT_EQ(clicks, 0);
    ts.EndTouch(7, {402, 301});
    DeviceFrame();
    DeviceFrame();
    EXPECT_EQ(clicks, 1);
    // A tap beside the button does nothing.
    ts.BeginTouch(8, {100, 100});
    DeviceFrame();
    ts.EndTouch(8);
    DeviceFrame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
